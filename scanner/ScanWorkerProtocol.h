#pragma once

#include "Scanner.h"

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <functional>

// The messages between the scanner programs and the scan worker (lumascan),
// the program that hosts the SANE backends. Each request is answered by one
// reply, except Acquire: the worker sends a Page message for every sheet and
// waits for the answer whether to go on, then one End message.
namespace ScanWorkerProtocol {

enum class Request : quint8 { List = 1, Open, Acquire, Close, GoOn };
enum class Sent : quint8 { Page = 1, End };

// The name of the worker program, beside the suite's other programs.
constexpr char kProgramName[] = "lumascan";

// A message of what write puts into it.
QByteArray compose(const std::function<void(QDataStream&)>& write);

// The fields of a received message.
struct Fields
{
    explicit Fields(const QByteArray& message);
    // False once a field was missing or broken.
    bool ok() const { return in.status() == QDataStream::Ok; }
    QDataStream in;
};

} // namespace ScanWorkerProtocol

QDataStream& operator<<(QDataStream& out, const ScannerProperties& properties);
QDataStream& operator>>(QDataStream& in, ScannerProperties& properties);
// A page travels as its raw pixels, the way it was scanned.
void writeScannedPage(QDataStream& out, const QImage& page);
QImage readScannedPage(QDataStream& in);
