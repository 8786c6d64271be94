#pragma once

#include <string>

#include <QString>

// What a screen reader says for a panel selector, whose caption is only the
// serial number: "Panel A, serial 1234567"; an empty serial is a panel that
// is not on offer.
QString PanelSelectorName(int panelIndex, const std::string& serial);
