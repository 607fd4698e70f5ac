#pragma once

#include <QMetaEnum>

// Whether `value` is one of the enum's declared values. A view passes enum
// values as plain numbers, so setters check them before taking them.
template<typename E>
bool isKnown(E value)
{
    return QMetaEnum::fromType<E>().valueToKey(int(value)) != nullptr;
}
