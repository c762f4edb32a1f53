#pragma once
#include "shared/RuntimeError.h"
#include <QtDebug>

// The table's mouse procedures have no failure handling of their own: an
// event that meets a bad value is dropped and changes nothing more.
template <typename Procedure>
void RunGuarded(const char* name, Procedure procedure) {
    try {
        procedure();
    } catch (const RuntimeError& error) {
        qWarning("%s: event dropped: %s", name, error.what());
    }
}
