// A TCP relay that makes a loopback database server look like one on an
// office network: every chunk is passed on a fixed delay after it arrived, in
// each direction. The benchmarks start it themselves.
//
// bench_latencyproxy TARGET_HOST TARGET_PORT [DELAY_MS]
//
// Listens on a free loopback port, prints "port N" on its first line, and
// relays until its standard input closes (the benchmark ended).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Chunk {
    qint64 due;  // ns on the relay's clock
    QByteArray data;
};

// One direction of one connection.
struct Pipe {
    QTcpSocket* from = nullptr;
    QTcpSocket* to = nullptr;
    std::deque<Chunk> queue;
};

class Relay {
public:
    Relay(QString host, quint16 port, qint64 delayNs) : host_(std::move(host)), port_(port), delay_(delayNs)
    {
        clock_.start();
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server_.serverPort(); }

    // Passes on every chunk that is due; returns the ns until the next one (-1: none waits).
    qint64 deliver()
    {
        const qint64 now = clock_.nsecsElapsed();
        qint64 next = -1;
        for (auto& p : pipes_) {
            while (!p->queue.empty() && p->queue.front().due <= now) {
                p->to->write(p->queue.front().data);
                p->to->flush();
                p->queue.pop_front();
            }
            if (!p->queue.empty()) {
                const qint64 wait = p->queue.front().due - now;
                next = next < 0 ? wait : std::min(next, wait);
            }
        }
        return next;
    }

private:
    void accept()
    {
        while (QTcpSocket* client = server_.nextPendingConnection()) {
            auto* upstream = new QTcpSocket(client);
            upstream->connectToHost(host_, port_);
            if (!upstream->waitForConnected(5000)) {
                client->close();
                continue;
            }
            client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            Pipe* up = addPipe(client, upstream);
            Pipe* down = addPipe(upstream, client);
            const auto closeBoth = [client, upstream] {
                client->disconnectFromHost();
                upstream->disconnectFromHost();
            };
            QObject::connect(client, &QTcpSocket::disconnected, upstream, closeBoth);
            QObject::connect(upstream, &QTcpSocket::disconnected, client, closeBoth);
            (void)up;
            (void)down;
        }
    }

    Pipe* addPipe(QTcpSocket* from, QTcpSocket* to)
    {
        pipes_.push_back(std::make_unique<Pipe>());
        Pipe* p = pipes_.back().get();
        p->from = from;
        p->to = to;
        QObject::connect(from, &QTcpSocket::readyRead, from, [this, p] {
            p->queue.push_back({clock_.nsecsElapsed() + delay_, p->from->readAll()});
        });
        return p;
    }

    QString host_;
    quint16 port_;
    qint64 delay_;
    QElapsedTimer clock_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Pipe>> pipes_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bench_latencyproxy TARGET_HOST TARGET_PORT [DELAY_MS]\n");
        return 2;
    }
    const double delayMs = args.size() > 3 ? args.at(3).toDouble() : 0.5;
    Relay relay(args.at(1), quint16(args.at(2).toUInt()), qint64(delayMs * 1e6));
    if (!relay.listen()) {
        std::fprintf(stderr, "bench_latencyproxy: cannot listen\n");
        return 1;
    }
    std::printf("port %u\n", unsigned(relay.port()));
    std::fflush(stdout);

    // Ends when the benchmark closes our standard input (or ends itself).
    static std::atomic<bool> running{true};
    std::thread watch([] {
        char c;
        while (std::fread(&c, 1, 1, stdin) == 1) {
        }
        running = false;
    });
    watch.detach();

    QTimer tick;  // wakes the wait below now and then to look at `running`
    tick.start(50);
    while (running) {
        const qint64 wait = relay.deliver();
        if (wait < 0) {
            // Nothing queued: sleep until a socket has news (checking the end now and then).
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else {
            if (wait > 0)
                std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    return 0;
}
