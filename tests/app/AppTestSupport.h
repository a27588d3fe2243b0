#pragma once
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Acts on the next modal window (a dialog or a message box) as soon as it is
// open, from inside its modal loop, as a user in front of it would.  The
// window is recorded so that the test can look at what was shown.
class ModalDriver {
public:
    using Action = std::function<void(QWidget* modal)>;

    void Next(Action action) {
        auto timer = std::make_shared<QTimer>();
        timer->setInterval(5);
        QWidget* before = QApplication::activeModalWidget();
        QObject::connect(timer.get(), &QTimer::timeout, [this, timer, action, before]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before) return;
            timer->stop();
            ++seen;
            lastTitle = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) lastText = box->text();
            action(modal);
            timer.reset();
        });
        timer->start();
        timers_.push_back(timer);
    }

    // Clicks one of a message box's buttons.
    static void Answer(QWidget* modal, QMessageBox::StandardButton button) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->button(button)) box->button(button)->click();
        else if (modal) modal->close();
    }

    int seen = 0;
    QString lastTitle;
    QString lastText;

private:
    std::vector<std::shared_ptr<QTimer>> timers_;
};

// Keeps the recent-file list of the tests away from the user's own settings.
inline void UseScratchSettings(QTemporaryDir& dir) {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("QuarnTests"));
    QCoreApplication::setApplicationName(QStringLiteral("QuarnTests"));
}
