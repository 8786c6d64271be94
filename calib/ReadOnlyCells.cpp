/*
 * Makes a disabled widget keep its enabled look: the Disabled colours of five text and background
 * roles are overwritten with the Active ones, once at the start and again on every application
 * palette change, by an event filter that the widget owns as its child and so loses with it.
 */
#include "ReadOnlyCells.h"

#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QWidget>

namespace {

void CopyEnabledColours(QWidget& cell, const QPalette& from)
{
    QPalette palette = from;
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Button, QPalette::WindowText,
                                           QPalette::Text, QPalette::Window})
        palette.setColor(QPalette::Disabled, role, from.color(QPalette::Active, role));
    cell.setPalette(palette);
}

class FollowsPalette final : public QObject {
public:
    explicit FollowsPalette(QWidget& cell) : QObject(&cell), m_cell(cell) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && !m_busy) {
            m_busy = true;
            CopyEnabledColours(m_cell, m_cell.parentWidget() ? m_cell.parentWidget()->palette() : QPalette());
            m_busy = false;
        }
        // Returning false lets the cell handle the event as well.
        return false;
    }

private:
    QWidget& m_cell;
    bool m_busy = false;
};

}  // namespace

void KeepReadableWhileDisabled(QWidget& cell)
{
    CopyEnabledColours(cell, cell.palette());
    cell.installEventFilter(new FollowsPalette(cell));
}
