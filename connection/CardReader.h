#pragma once

#include <QByteArray>

// The card reader program of time-clock stations gets the port's number: the
// last character of the port text ("COM3" gives "3"; "USB" counts as "0").
QByteArray CardReaderArgument(const QByteArray& portText);

// Starts the card reader program for the port unless it already runs; the
// user hears when it is not installed or does not start.
void StartCardReader(const QByteArray& portText);
