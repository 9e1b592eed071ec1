#include "bills/ScanCatcher.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

TScanCatcher::TScanCatcher(std::function<void(QWidget *)> begun, std::function<bool(const QString &, QWidget *)> ended,
                           QObject *parent)
    : QObject(parent), begun_(std::move(begun)), ended_(std::move(ended)) {}

void TScanCatcher::Watch(QWidget *cell) { cell->installEventFilter(this); }

void TScanCatcher::WatchPopup(QWidget *popup, QWidget *cell)
{
    popups_.insert(popup, cell);
    popup->installEventFilter(this);
}

bool TScanCatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (QWidget *cell = popups_.value(watched))
        watched = cell;
    // A popup opening or closing over the cell leaves the run going on.
    const bool popupFocus = (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
                            && static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason;
    if (!popupFocus && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        typed_.clear();
        in_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter) {
        const QString run = watched == in_ ? typed_ : QString();
        typed_.clear();
        in_ = nullptr;
        // A code is short; a longer run is typing.
        return !run.isEmpty() && run.size() <= 200 && ended_(run, static_cast<QWidget *>(watched));
    }
    const QString text = key->text();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plain || text.isEmpty() || !text.at(0).isPrint()) {
        // Corrections and moves are a clerk's: what came before is no code.
        typed_.clear();
        in_ = nullptr;
        return false;
    }
    if (typed_.isEmpty() || watched != in_) {
        typed_.clear();
        in_ = watched;
        begun_(static_cast<QWidget *>(watched));
    }
    if (typed_.size() <= 200)
        typed_ += text;
    return false;
}
