#pragma once

#include <QWidget>

#include "DialogBuilder.h"

// The child of `dialog` that carries control identifier `id`.
template <typename T>
T* FindControl(const QWidget& dialog, int id)
{
    for (T* child : dialog.findChildren<T*>())
        if (child->property(CONTROL_ID_PROPERTY).toInt() == id)
            return child;
    return nullptr;
}
