#pragma once

#include <QtGlobal>

// Keeps TCP urgent data out of the socket's normal stream: the system then
// holds the urgent byte apart, where nobody reads it, and the stream carries
// only the ordinary bytes. (Qt's sockets take urgent data inline.)
void KeepUrgentDataOutOfBand(qintptr descriptor);
