#pragma once

#include <QWidget>

#include "DialogBuilder.h"

// The child of `parent` of type T that carries control identifier `id`.
template <typename T = QWidget>
T* FindControl(const QWidget& parent, int id)
{
    for (T* child : parent.findChildren<T*>())
        if (child->property(CONTROL_ID_PROPERTY).toInt() == id)
            return child;
    return nullptr;
}
