#pragma once

#include <QDialog>
#include <QString>

#include "DialogBuilder.h"

// The service password dialog: a frameless box with one password field,
// OK (the default) and Cancel.
class CPasswd : public QDialog {
    Q_OBJECT

public:
    explicit CPasswd(QWidget* parent = nullptr);

    // The text in the box when OK was pressed; empty otherwise.
    QString m_password;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnOK();

    ControlMap m_controls;
};
