// The console's configuration group: Send and Refresh.
#include <QLineEdit>

#include "CReror.h"
#include "CalibDialogTemplate.h"
#include "ConfigCommands.h"
#include "ConfigFields.h"
#include "calibDlg.h"

void calibDlg::FillConfigBoxes()
{
    const ConfigDisplay shown = DisplayOfConfig(m_reror.m_config);
    Edit(IDC_MAX_PWM)->setText(QString::fromStdString(shown.maxPwm));
    Edit(IDC_MAX_TEMP)->setText(QString::fromStdString(shown.maxTemp));
    Edit(IDC_COEFF_A)->setText(QString::fromStdString(shown.coeffA));
    Edit(IDC_COEFF_B)->setText(QString::fromStdString(shown.coeffB));
    Edit(IDC_COEFF_C)->setText(QString::fromStdString(shown.coeffC));
    Edit(IDC_REROR_SERIAL)->setText(QString::fromLatin1(shown.serialLatin1));
}

// The record keeps the values taken from the boxes whatever the write does.
// Max PWM or Max Temp outside 0..255, or a coefficient that is no finite
// decimal number, leaves the record and the controller as they were.
void calibDlg::OnConfigSend()
{
    const ConfigEntry entry{
        Edit(IDC_MAX_PWM)->text().toStdString(),  Edit(IDC_MAX_TEMP)->text().toStdString(),
        Edit(IDC_COEFF_A)->text().toStdString(),  Edit(IDC_COEFF_B)->text().toStdString(),
        Edit(IDC_COEFF_C)->text().toStdString(),  Edit(IDC_REROR_SERIAL)->text().toStdU32String(),
    };
    switch (ApplyConfigEntry(entry, m_reror.m_config)) {
    case ConfigEntryOutcome::ByteOutOfRange:
        return RefuseOutOfRange();
    case ConfigEntryOutcome::CoefficientNotFinite:
        return RefuseCoefficient();
    case ConfigEntryOutcome::Applied:
        return SendConfig(Context());
    }
}

void calibDlg::OnConfigRefresh()
{
    if (RefreshConfig(Context()))
        FillConfigBoxes();
}
