#pragma once
#include <QWidget>

class PaneWidget;

// The frame the shell draws around one pane: a band a few pixels wide in
// the highlight colour around the active pane, in the window colour around
// the others.  The pane sits inside the band, so its own picture is never
// painted over.
class PaneFrame : public QWidget {
    Q_OBJECT
public:
    // The band's width in logical pixels.
    static constexpr int kBand = 2;

    PaneFrame(PaneWidget* pane, QWidget* parent = nullptr);

    PaneWidget* Pane() const { return pane_; }
    bool IsActive() const { return active_; }
    void SetActive(bool active);
    // The band's colour while active.
    QColor ActiveColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaneWidget* pane_;
    bool active_ = false;
};
