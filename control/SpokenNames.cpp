/*
 * Builds a panel selector's screen-reader name from the panel's letter and its serial, if any.
 */
#include "SpokenNames.h"

#include "Translated.h"

QString PanelSelectorName(int panelIndex, const std::string& serial)
{
    const QChar letter('A' + panelIndex);
    if (serial.empty())
        return Verrin::tr("Panel %1, not on offer").arg(letter);
    return Verrin::tr("Panel %1, serial %2").arg(letter, QString::fromStdString(serial));
}
