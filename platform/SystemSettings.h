#pragma once

#include <QByteArray>

// Site-wide settings that are not the user's options: values the original
// built into the program (keys, built-in credentials, helper program names).
// They are read from "brindlepax.ini" in the system configuration folder,
// section "Settings"; an environment variable BRINDLEPAX_<KEY> (key in upper
// case) takes precedence. Each caller passes the original's value as default.
namespace SystemSettings {

QByteArray value(const QByteArray& key, const QByteArray& defaultValue);

} // namespace SystemSettings
