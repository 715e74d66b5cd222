#pragma once

#include <QByteArray>

// Site-wide settings that are not the user's options: values that were built
// in (keys, credentials, helper program names) become site settings with the
// same defaults.
// They are read from "brindlepax.ini" in the system configuration folder,
// section "Settings"; an environment variable BRINDLEPAX_<KEY> (key in upper
// case) takes precedence. Each caller passes the built-in value as default.
namespace SystemSettings {

QByteArray value(const QByteArray& key, const QByteArray& defaultValue);

} // namespace SystemSettings
