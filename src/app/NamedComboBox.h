#pragma once
#include <QComboBox>

// A dialog's combo box that screen readers know by the name of the label
// beside it, with its chosen line as its value (a plain combo box is read by
// its present text alone).
class NamedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit NamedComboBox(QWidget* parent = nullptr);
};
