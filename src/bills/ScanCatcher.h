#pragma once
// Tells a barcode scanner from a clerk's typing in the bill's line cells. A
// scanner types its code and Enter into whatever cell has the focus; the
// characters a cell was sent since it took the focus (or since the last
// Enter) are kept here as sent, also those the cell itself refused (a letter
// in a size cell). At Enter the line grid decides whether they were a code.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

class TScanCatcher : public QObject {
    Q_OBJECT
public:
    // begun: a run of characters starts in the cell, before the first of them
    // reaches it. ended: Enter after a run; true when the run was a code and
    // was taken, and the Enter goes no further.
    TScanCatcher(std::function<void(QWidget *)> begun, std::function<bool(const QString &, QWidget *)> ended,
                 QObject *parent = nullptr);
    // Watches the cell; installed after the cell's other watchers, so it sees keys first.
    void Watch(QWidget *cell);
    // The keys a popup of the cell takes while it shows (its list of offers)
    // count as the cell's.
    void WatchPopup(QWidget *popup, QWidget *cell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QWidget *)> begun_;
    std::function<bool(const QString &, QWidget *)> ended_;
    QHash<QObject *, QWidget *> popups_;   // popup → its cell
    QString typed_;
    QObject *in_ = nullptr;
};
