// A second process for the instance channel tests: prints its id, then for
// every message prints "code data" and answers the sender with code + 100.
#include "InstanceChannel.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstanceChannel channel;
    if (!channel.listen())
        return 1;
    std::printf("%u\n", channel.id());
    std::fflush(stdout);
    QObject::connect(&channel, &InstanceChannel::received,
                     [&channel](std::uint32_t sender, int code, const QByteArray& data) {
                         std::printf("%d %s\n", code, data.constData());
                         std::fflush(stdout);
                         channel.send(sender, code + 100, data);
                     });
    return app.exec();
}
