#include "CPasswd.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "DefaultButtons.h"
#include "PasswordDialogTemplate.h"

CPasswd::CPasswd(QWidget* parent) : QDialog(parent)
{
    setObjectName("CPasswd");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_controls = BuildDialog(*this, PASSWORD_DIALOG_TEMPLATE);
    connect(m_controls.Get<QPushButton>(IDC_PASSWORD_OK), &QPushButton::clicked, this, &CPasswd::OnOK);
    connect(m_controls.Get<QPushButton>(IDC_PASSWORD_CANCEL), &QPushButton::clicked, this, &QDialog::reject);
    // OK is the default; Enter on a focused Cancel cancels.
    new DefaultButtons(*this);
    m_controls.Get<QLineEdit>(IDC_PASSWORD)->setFocus();
}

void CPasswd::OnOK()
{
    m_password = m_controls.Get<QLineEdit>(IDC_PASSWORD)->text();
    accept();
}

// Without a title bar the dialog draws its own thin border.
void CPasswd::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
