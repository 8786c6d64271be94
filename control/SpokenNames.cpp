#include "SpokenNames.h"

QString PanelSelectorName(int panelIndex, const std::string& serial)
{
    const QString panel = QStringLiteral("Panel %1").arg(QChar('A' + panelIndex));
    if (serial.empty())
        return panel + QStringLiteral(", not on offer");
    return panel + QStringLiteral(", serial ") + QString::fromStdString(serial);
}
