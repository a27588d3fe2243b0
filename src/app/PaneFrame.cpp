/*
 * Insets the pane by a margin and fills the whole frame behind it, so only the margin shows,
 * coloured by the active flag.
 */
#include "app/PaneFrame.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/PaneWidget.h"

PaneFrame::PaneFrame(PaneWidget* pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBand, kBand, kBand, kBand);
    layout->setSpacing(0);
    layout->addWidget(pane);
}

void PaneFrame::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    update();
}

// Naming the Active group keeps the highlight colour the same while the window itself is inactive.
QColor PaneFrame::ActiveColor() const { return palette().color(QPalette::Active, QPalette::Highlight); }

void PaneFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), active_ ? ActiveColor() : palette().color(QPalette::Window));
}
