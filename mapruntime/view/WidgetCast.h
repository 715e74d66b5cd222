#pragma once

#include <QWidget>

// The widget that watched is, or none: every object's events pass the map
// view's filters, the web engine's own among them. The web engine's objects
// carry no run-time type information, so the sanitizer's type check cannot
// judge a call on them: the widget test goes through the meta-object, and
// the cast of its answer is left unchecked.
__attribute__((no_sanitize("vptr"))) inline QWidget* AsWidget(QObject* watched)
{
    return static_cast<QWidget*>(QWidget::staticMetaObject.cast(watched));
}
