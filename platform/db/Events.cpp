#include "platform/db/Events.h"

#include "platform/db/ClientApi.h"
#include "platform/text/Cp1250.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace db {
using namespace client;

namespace {
// The client library may call back after a registration was cancelled, even after the detach.
// Callbacks therefore carry a number, never a pointer, and find their listener's state here; a
// state leaves this table before it is freed. The table is never destroyed, so a late callback
// at exit still finds a valid mutex.
struct Registry {
    std::mutex mutex;
    std::unordered_map<quintptr, void*> live;
    quintptr next = 1;
};

Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

struct Registration {
    quintptr id;
    explicit Registration(void* state) {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        id = r.next++;
        r.live.emplace(id, state);
    }
    ~Registration() {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        r.live.erase(id);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};
}  // namespace

// Only the listener's own thread queues the registration again once it runs. A stop does not
// cancel the registration (the client library's cancel races a delivery under way and crashes):
// it ends that thread and detaches, which ends the registration with the attachment.
struct EventListener::State {
    Connection connection;
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<ISC_UCHAR> updated;
    bool delivered = false;
    bool stopping = false;
    std::atomic<bool> lost{false};
    ISC_UCHAR* eventBuffer = nullptr;
    ISC_UCHAR* resultBuffer = nullptr;
    ISC_LONG length = 0;
    ISC_LONG eventId = 0;
    std::thread thread;

    ~State() {
        if (eventBuffer) isc_free(reinterpret_cast<ISC_SCHAR*>(eventBuffer));
        if (resultBuffer) isc_free(reinterpret_cast<ISC_SCHAR*>(resultBuffer));
    }

    Registration registration{this};  // last: leaves the table before anything else goes

    bool queue(ISC_STATUS* st) {
        return isc_que_events(st, static_cast<isc_db_handle*>(connection.handle()), &eventId, length, eventBuffer,
                              &State::callback, reinterpret_cast<void*>(registration.id)) == 0;
    }

    static void callback(void* arg, ISC_USHORT length, const ISC_UCHAR* updatedBuffer);
};

void EventListener::State::callback(void* arg, ISC_USHORT length, const ISC_UCHAR* updatedBuffer) {
    auto& r = registry();
    std::lock_guard registered(r.mutex);
    const auto it = r.live.find(reinterpret_cast<quintptr>(arg));
    if (it == r.live.end()) return;  // a late call for a listener that has stopped
    auto* self = static_cast<State*>(it->second);
    std::lock_guard lock(self->mutex);
    if (length && updatedBuffer) self->updated.assign(updatedBuffer, updatedBuffer + length);
    self->delivered = true;
    self->wake.notify_all();
}

EventListener::EventListener(const ConnectParams& params, const QStringList& names, QObject* parent)
    : QObject(parent), names_(names.mid(0, 15)), params_(params) {}

EventListener::~EventListener() { stop(); }

qint64 EventListener::clock() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool EventListener::isRunning() const { return state_ != nullptr; }

bool EventListener::isListening() const { return state_ && !state_->lost; }

void EventListener::start() {
    if (state_) return;
    auto state = std::make_shared<State>();
    state->connection.attach(params_);
    std::vector<QByteArray> bytes;
    for (const QString& n : names_) bytes.push_back(text::toCp1250(n));
    const char* p[15] = {};
    for (size_t i = 0; i < bytes.size(); ++i) p[i] = bytes[i].constData();
    state->length = isc_event_block(&state->eventBuffer, &state->resultBuffer, ISC_USHORT(bytes.size()), p[0], p[1],
                                    p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14]);
    ISC_STATUS_ARRAY st;
    if (!state->queue(st)) raise(st);  // the state frees its buffers and detaches
    State* s = state.get();
    const QStringList names = names_;
    QPointer<EventListener> self(this);
    state->thread = std::thread([s, names, self] {
        bool first = true;
        for (;;) {
            {
                std::unique_lock lock(s->mutex);
                s->wake.wait(lock, [s] { return s->delivered || s->stopping; });
                if (s->stopping) return;
                s->delivered = false;
                std::memcpy(s->resultBuffer, s->updated.data(), std::min<size_t>(s->updated.size(), size_t(s->length)));
            }
            const qint64 received = EventListener::clock();
            ISC_ULONG counts[20] = {};
            isc_event_counts(counts, short(s->length), s->eventBuffer, s->resultBuffer);
            if (!first) {
                for (int i = 0; i < names.size(); ++i) {
                    if (!counts[i]) continue;
                    const QString name = names[i];
                    const int count = int(counts[i]);
                    QMetaObject::invokeMethod(
                        self.data(),
                        [self, name, count, received] {
                            if (self) emit self->eventPosted(name, count, received);
                        },
                        Qt::QueuedConnection);
                }
            }
            first = false;
            ISC_STATUS_ARRAY st2;
            if (!s->queue(st2)) {
                // The connection is gone: wait for the stop.
                s->lost = true;
                std::unique_lock lock(s->mutex);
                s->wake.wait(lock, [s] { return s->stopping; });
                return;
            }
        }
    });
    state_ = state;
}

void EventListener::stop() {
    if (!state_) return;
    auto s = state_;
    state_.reset();
    {
        std::lock_guard lock(s->mutex);
        s->stopping = true;
        s->wake.notify_all();
    }
    if (s->thread.joinable()) s->thread.join();
    try {
        s->connection.detach();
    } catch (...) {
    }
}

}  // namespace db
