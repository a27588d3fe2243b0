#include "app/NamedComboBox.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class NamedComboAccessible : public QAccessibleWidget {
public:
    explicit NamedComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        auto* combo = static_cast<QComboBox*>(widget());
        if (t == QAccessible::Name && !combo->accessibleName().isEmpty()) return combo->accessibleName();
        if (t == QAccessible::Value) return combo->currentText();
        return QAccessibleWidget::text(t);
    }
};

// Asked with the most derived class name first, so this one answers before
// Qt's own combo box reading does.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className != QLatin1String("NamedComboBox")) return nullptr;
    return new NamedComboAccessible(static_cast<QComboBox*>(object));
}

}  // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}
