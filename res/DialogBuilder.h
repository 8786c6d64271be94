#pragma once

#include <map>
#include <vector>

#include <QWidget>

#include "DialogTemplate.h"

class QDialog;

// The controls of a dialog built from its template, by identifier.
class ControlMap {
public:
    explicit ControlMap(DialogUnits units = DialogUnits()) : m_units(units) {}

    void Add(int id, QWidget* widget)
    {
        m_inTemplateOrder.push_back(widget);
        if (id != NO_CONTROL_ID)
            m_controls.emplace(id, widget);
    }

    template <typename T>
    T* Get(int id) const
    {
        auto it = m_controls.find(id);
        return it == m_controls.end() ? nullptr : qobject_cast<T*>(it->second);
    }

    QWidget* Widget(int id) const { return Get<QWidget>(id); }
    const std::map<int, QWidget*>& All() const { return m_controls; }
    // Every control, with an identifier or without, in the template's order.
    const std::vector<QWidget*>& InTemplateOrder() const { return m_inTemplateOrder; }
    // The units the controls were placed in.
    const DialogUnits& Units() const { return m_units; }

private:
    DialogUnits m_units;
    std::map<int, QWidget*> m_controls;
    std::vector<QWidget*> m_inTemplateOrder;
};

// Creates every control of `dialogTemplate` as a child of `dialog`, placed and
// sized in pixels, and sizes the dialog. Controls with an identifier carry it
// as the dynamic property "controlId".
ControlMap BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

constexpr const char* CONTROL_ID_PROPERTY = "controlId";
