/*
 * Loads, saves and draws the pictures modelled over in the flat panes. ReadReferenceFile parses
 * the companion text into one image per slot, then has LoadReferencePicture fill in the pixels,
 * and only images that loaded enter the set. ReferenceFileText writes the same sections and keys
 * back, so reader and writer must change together. DrawReference works from the finished pixels
 * and touches no files.
 */
#include "views/ReferenceImage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "image/Bitmap.h"
#include "image/ImageFile.h"
#include "image/StbImage.h"
#include "platform/Canvas.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"

namespace {

// A companion file is a few lines; a picture as large as a texture may be.
constexpr size_t kMaxReferenceFile = 64 * 1024;
constexpr size_t kMaxPictureFile = 256u * 1024 * 1024;
// Indexed by slot, like ReferenceSet::panes; the reader and the writer both rely on this order.
constexpr const char* kSections[3] = {"top", "back", "right"};
// Scales outside this range would draw nothing visible or one pixel over the whole pane.
constexpr double kMinScale = 1e-4, kMaxScale = 1e4;

// Dropping '\r' as well lets files with CR LF line ends read the same. A line of nothing but
// blanks becomes empty.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Takes exactly `count` numbers with nothing but blanks after them: for two, "3 4.5" passes, while
// "3" and "3 4 5" fail. Infinities and NaN are refused. `out` may be partly written on failure, so
// it is used only after true.
bool ParseNumbers(const std::string& text, double* out, int count) {
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtod(p, &end);
        if (end == p || !std::isfinite(out[i])) return false;
        p = end;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

// The caller adds "/" and a name, so "ship.qrn" leads to "./name" and "/ship.qrn", whose folder is
// the empty string, to "/name".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Only a plain file name is taken from the companion file; folders in it are dropped.
std::string PlainName(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

int ReferenceSlot(const ModelView& pane) { return pane.KindRow().referenceSlot; }

std::string LoadReferencePicture(const std::string& path, ReferenceImage& image) {
    // The kind goes by the name, as for textures; PCX has no signature to
    // tell it by, so any other name is refused rather than read as one.
    auto endsWith = [&path](const char* suffix) {
        // Only the path's letters are lowered, so `suffix` must be given in lower case.
        const size_t n = std::strlen(suffix);
        if (path.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != suffix[i]) return false;
        return true;
    };
    if (!IsTrueColourName(path.c_str()) && !endsWith(".pcx")) return "not a picture: " + path;
    std::vector<uint8_t> bytes;
    if (ReadRegularFile(path, bytes, kMaxPictureFile) != ReadResult::Ok) return "cannot read " + path;
    int w = 0, h = 0;
    // Three bytes a pixel, packed without gaps. A null result falls through to the texture loader
    // below.
    if (auto rgb = StbDecodeRgb(bytes.data(), bytes.size(), w, h)) {
        std::vector<ColorRef> pixels(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = Rgb(rgb.get()[3 * i], rgb.get()[3 * i + 1], rgb.get()[3 * i + 2]);
        // Set only once the whole picture is decoded, which keeps a failure from leaving a
        // half-changed image. The name, centre, scale and opacity are not touched:
        // ReadReferenceFile has already filled them.
        image.width = w;
        image.height = h;
        image.pixels = std::move(pixels);
        return "";
    }
    // Not one of the true-colour kinds: a PCX picture, read as textures are.
    Bitmap bitmap;
    if (LoadTextureImage(path.c_str(), TextureDither::None, bitmap) != ImageFile::kOk || !bitmap.HasIndexed())
        return "not a picture: " + path;
    std::vector<ColorRef> pixels(static_cast<size_t>(bitmap.width) * bitmap.height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The indexed bytes are colour numbers, looked up in StandardPalette to get true colour.
        const PaletteEntry& e = StandardPalette[bitmap.indexed[i]];
        pixels[i] = Rgb(e.red, e.green, e.blue);
    }
    image.width = bitmap.width;
    image.height = bitmap.height;
    image.pixels = std::move(pixels);
    return "";
}

std::string ReferenceFilePath(const std::string& modelPath) { return modelPath + ".ref"; }

ReferenceSet ReadReferenceFile(const std::string& modelPath, std::vector<std::string>* problems) {
    ReferenceSet set;
    std::vector<uint8_t> bytes;
    // An untitled model, or a companion file that is missing, too large or unreadable, gives an
    // empty set with nothing told.
    if (modelPath.empty() || ReadRegularFile(ReferenceFilePath(modelPath), bytes, kMaxReferenceFile) != ReadResult::Ok)
        return set;
    auto tell = [problems](const std::string& text) {
        if (problems) problems->push_back(text);
    };
    std::array<std::unique_ptr<ReferenceImage>, 3> read;
    int slot = -1;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        // The line is not empty here, and differing first and last characters mean at least two of
        // them, so the size less 2 cannot wrap round.
        if (line.front() == '[' && line.back() == ']') {
            const std::string section = Trim(line.substr(1, line.size() - 2));
            // Cleared first, so that the keys under an unknown section are skipped instead of
            // landing in the pane before it.
            slot = -1;
            for (int i = 0; i < 3; ++i)
                if (section == kSections[i]) slot = i;
            // A section met a second time goes on with the same image, its later keys replacing
            // the earlier ones.
            if (slot < 0) tell("line " + std::to_string(number) + ": no such pane");
            else if (!read[slot]) read[slot] = std::make_unique<ReferenceImage>();
            continue;
        }
        // The first '=' divides the line, so a picture's name may itself hold one: "image =
        // a=b.png" names "a=b.png".
        const size_t eq = line.find('=');
        if (slot < 0 || eq == std::string::npos) {
            tell("line " + std::to_string(number) + ": skipped");
            continue;
        }
        ReferenceImage& r = *read[slot];
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        double n[2];
        // A known key whose value does not parse or is out of range falls through to the last
        // branch: it is told and the field keeps what it had. A fractional opacity is cut, 49.9 to
        // 49.
        if (key == "image") r.name = PlainName(value);
        else if (key == "centre" && ParseNumbers(value, n, 2)) r.centreH = n[0], r.centreV = n[1];
        else if (key == "scale" && ParseNumbers(value, n, 1) && n[0] >= kMinScale && n[0] <= kMaxScale)
            r.unitsPerPixel = n[0];
        else if (key == "opacity" && ParseNumbers(value, n, 1) && n[0] >= 0 && n[0] <= 100)
            r.opacity = static_cast<int>(n[0]);
        else tell("line " + std::to_string(number) + ": skipped");
    }
    // Pictures are loaded after all the text is read, so the order of keys and sections does not
    // matter. A section without a name is dropped without a word; a picture that fails leaves its
    // slot null and the others go on.
    for (int i = 0; i < 3; ++i) {
        if (!read[i] || read[i]->name.empty()) continue;
        const std::string error = LoadReferencePicture(FolderOf(modelPath) + "/" + read[i]->name, *read[i]);
        if (!error.empty()) {
            tell(error);
            continue;
        }
        set.panes[i] = std::move(read[i]);
    }
    return set;
}

std::string ReferenceFileText(const ReferenceSet& set) {
    std::string text = "# Reference pictures of the flat panes\n";
    for (int i = 0; i < 3; ++i) {
        const ReferenceImage* r = set.panes[i].get();
        if (!r) continue;
        char numbers[160];
        // Nine significant digits are kept, so 0.1234567891 is written as 0.123456789.
        std::snprintf(numbers, sizeof numbers, "centre = %.9g %.9g\nscale = %.9g\nopacity = %d\n", r->centreH,
                      r->centreV, r->unitsPerPixel, r->opacity);
        // A name is written only in a form that cannot end its line.
        std::string name = PlainName(r->name);
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }), name.end());
        text += "\n[" + std::string(kSections[i]) + "]\nimage = " + name + "\n" + numbers;
    }
    return text;
}

bool WriteReferenceFile(const std::string& modelPath, const ReferenceSet& set) {
    if (modelPath.empty()) return false;
    const std::string path = ReferenceFilePath(modelPath);
    // An empty set is stored as no file at all. The error_code form of remove does not throw, and
    // having no file to remove is no error.
    if (set.Empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return true;
    }
    const std::string text = ReferenceFileText(set);
    return ReplaceFileContents(path, text.data(), text.size()) == ReplaceResult::Ok;
}

void DrawReference(Canvas& dc, const ModelView& pane, const ReferenceImage& image, ColorRef background) {
    if (image.width <= 0 || image.height <= 0 || image.opacity <= 0) return;
    const double modelPerPanePixel = pane.Session().view.unitsPerPixel;
    const PixelPoint origin = pane.Origin();
    // Beyond 0 to 100 one of the two blending weights, a and 100 - a, would be negative.
    const int a = std::clamp(image.opacity, 0, 100);
    const int br = RgbRed(background), bg = RgbGreen(background), bb = RgbBlue(background);
    // Each pane pixel's centre taken to model units and on into the picture,
    // nearest pixel; outside the picture the background stays.
    for (int y = 0; y < dc.Height(); ++y) {
        const double v = (origin.y - (y + 0.5)) * modelPerPanePixel;
        // Picture rows run down while v runs up, hence centreV - v. With a height of 4, a centre
        // of 0 and a scale of 1, v = 0.5 gives 1.5 and so row 1. Floor comes before the test
        // because a plain cast would take -0.1 to row 0 and smear the edge; testing as a double
        // also keeps far-off values from overflowing the cast.
        const double iy = std::floor((image.centreV - v) / image.unitsPerPixel + image.height / 2.0);
        if (iy < 0 || iy >= image.height) continue;
        const ColorRef* row = image.pixels.data() + static_cast<size_t>(iy) * image.width;
        for (int x = 0; x < dc.Width(); ++x) {
            const double h = ((x + 0.5) - origin.x) * modelPerPanePixel;
            const double ix = std::floor((h - image.centreH) / image.unitsPerPixel + image.width / 2.0);
            if (ix < 0 || ix >= image.width) continue;
            const ColorRef c = row[static_cast<size_t>(ix)];
            // A weighted mean in whole numbers for each channel: 200 over a background of 100 at
            // 25 percent gives (200 * 25 + 100 * 75) / 100 = 125.
            dc.SetPixel(x, y,
                        Rgb((RgbRed(c) * a + br * (100 - a)) / 100, (RgbGreen(c) * a + bg * (100 - a)) / 100,
                            (RgbBlue(c) * a + bb * (100 - a)) / 100));
        }
    }
}
