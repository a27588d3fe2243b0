/*
 * Builds the help tables for keys and mouse. The menus are walked first to map each command id to
 * the places where it appears; the command table then gives the order of the rows, and each row
 * joins its keys from the accelerators with its place from that map. The mouse rows are fixed
 * text. The Markdown form is made from the same two row lists.
 */
#include "views/KeyHelp.h"

#include <map>

#include "views/CommandTable.h"

namespace {

// A menu item's text as read: no '&' and no key text after the tab.
std::string ItemLabel(const char* text) {
    // "&Undo\tCtrl+Z" becomes "Undo".
    std::string out;
    for (const char* c = text; *c && *c != '\t'; ++c)
        if (*c != '&') out += *c;
    return out;
}

// Walks submenus recursively, adding each label to the path, so Undo under Edit is stored as "Edit
// > Undo". Items that are neither a submenu nor a command are passed over.
void CollectMenuPaths(const std::vector<MenuItem>& items, const std::string& path,
                      std::map<int, std::string>& places) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Submenu) {
            CollectMenuPaths(item.items, path + " > " + ItemLabel(item.text), places);
        } else if (item.kind == MenuItem::Kind::Command) {
            // The first lookup creates an empty string, which is how the next line knows whether a
            // "; " is needed before a further place.
            std::string& place = places[item.id];
            place += (place.empty() ? "" : "; ") + path + " > " + ItemLabel(item.text);
        }
    }
}

// A Markdown table cell: a '|' would end the cell.
std::string Cell(const std::string& text) {
    // "a|b" becomes "a\|b", which keeps the row at its number of columns.
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

}  // namespace

std::vector<KeyHelpRow> KeyHelpRows() {
    std::map<int, std::string> places;
    for (const Menu& menu : MenuBar()) CollectMenuPaths(menu.items, ItemLabel(menu.title), places);
    std::vector<KeyHelpRow> rows;
    for (const CommandInfo& info : CommandTable()) {
        KeyHelpRow row;
        row.command = info.name;
        // The key the menu shows first, then the others that reach the command.
        KeyChord shown;
        // A command whose key text is empty or does not parse has no shown key, and then all its
        // accelerators are listed by the loop below. Otherwise the loop leaves out the shown
        // chord, so that it does not appear twice.
        const bool hasShown = info.key[0] != '\0' && ParseKeyChord(info.key, shown);
        if (hasShown) row.keys = ShownKeyText(shown);
        for (const Accelerator& a : Accelerators())
            if (a.id == info.id && !(hasShown && a.chord == shown))
                row.keys += (row.keys.empty() ? "" : ", ") + ShownKeyText(a.chord);
        auto place = places.find(info.id);
        // A menu place wins; "toolbar" is given only to a command found in no menu.
        if (place != places.end()) row.menu = place->second;
        else if (info.toolbar) row.menu = "toolbar";
        // A command with no key, menu item or button gets no row.
        if (row.keys.empty() && row.menu.empty()) continue;
        rows.push_back(row);
    }
    return rows;
}

const std::vector<MouseHelpRow>& MouseHelpRows() {
    // Written by hand, unlike the command rows: a change to the mouse handling or to a
    // preference's name must be repeated here.
    static const std::vector<MouseHelpRow> rows = {
        {"Left drag", "lasso: selects the vertices and polys inside (with Ctrl: deselects them)"},
        {"Left click", "selects the polys under the pointer"},
        {"Left double-click", "drops the whole selection"},
        {"Left click in Edge Mode", "selects the edge nearest the pointer, within 5 pixels"},
        {"Left drag in Edge Mode", "lasso: selects the edges whose two ends are inside"},
        {"Left drag in Face Mode", "lasso: selects the polys wholly inside"},
        {"Shift with a click or lasso",
         "adds to the selection (with Edit > Preferences > Click and lasso replace the selection, which makes a "
         "plain click or lasso start a new one)"},
        {"Left drag in an edit mode", "drags, scales or rotates the selection (one undo step at the release)"},
        {"Ctrl during a rotation", "keeps the angle to whole steps of 15 degrees"},
        {"Ctrl during Drag Verts",
         "puts the vertex nearest the press onto the vertex under the pointer (with Edit > Preferences > Drags snap "
         "in model units, which also snaps to the grid's size in model units)"},
        {"Escape or right click during a drag", "puts the vertices back; no undo step"},
        {"Digits, . and - during a drag",
         "type its distance, factor or angle (Backspace takes back); x, y or z holds it to that axis, again to the "
         "other two; Enter or the release applies it (with Edit > Preferences > Keys typed during a drag)"},
        {"Right drag", "pans the Top, Back and Right Side panes; orbits the Perspective pane"},
        {"Wheel", "zooms the flat panes; moves the camera in the Perspective pane"},
    };
    return rows;
}

std::string KeyHelpMarkdown() {
    std::string text = "| Mouse | Does |\n| --- | --- |\n";
    for (const MouseHelpRow& m : MouseHelpRows()) text += "| " + Cell(m.action) + " | " + Cell(m.effect) + " |\n";
    // The leading newline leaves a blank line, which ends the first table in Markdown.
    text += "\n| Command | Keys | Menu |\n| --- | --- | --- |\n";
    for (const KeyHelpRow& r : KeyHelpRows())
        text += "| " + Cell(r.command) + " | " + Cell(r.keys) + " | " + Cell(r.menu) + " |\n";
    return text;
}
