/*
 * Plays the printer's end of a serial line. start() opens a pseudo-terminal and a thread that
 * polls its master end and feeds every byte to a small parser, which answers ENQ with a status
 * byte and records finished frames. The callers' settings, the receipt state and the records share
 * mutex_, which is released before the frame handler, the answer's delay and the write. Settings
 * may be made before or after start(); stop() wakes the thread through a pipe and joins it.
 */
#include "tests/support/printer_sim/PrinterSim.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace printer_sim {

namespace {
constexpr char ENQ = 0x05;
constexpr char ESC = 0x1B;

// Skips leading digits and semicolons, then takes the letter after '$' or '#': "1;0$lABC" gives
// 'l'. A payload that ends at the '$' gives 0.
char command_of(const std::string& payload) {
    size_t i = 0;
    while (i < payload.size() && ((payload[i] >= '0' && payload[i] <= '9') || payload[i] == ';')) ++i;
    if (i + 1 < payload.size() && (payload[i] == '$' || payload[i] == '#')) return payload[i + 1];
    return 0;
}

// Continues after a short write and after an interrupting signal; on another error the rest of the
// data is dropped without notice.
void write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}
}  // namespace

PrinterSim::PrinterSim() = default;

PrinterSim::~PrinterSim() { stop(); }

bool PrinterSim::start(const std::string& link_dir, int port) {
    if (running()) return false;
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave end can be opened only after grantpt and unlockpt have succeeded.
    if (master < 0 || grantpt(master) < 0 || unlockpt(master) < 0) {
        if (master >= 0) ::close(master);
        return false;
    }
    const char* name = ptsname(master);
    int slave = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (slave < 0) {
        ::close(master);
        return false;
    }
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);  // no echo, no line editing: bytes pass unchanged
    tcsetattr(slave, TCSANOW, &raw);
    // A byte in this pipe is how stop() wakes the thread from a poll that has no timeout.
    if (pipe2(wake_, O_CLOEXEC) < 0) {
        ::close(slave);
        ::close(master);
        return false;
    }
    device_ = name;
    link_.clear();
    if (!link_dir.empty()) {
        // Port 1 gives link_dir/COM1. A leftover link is removed first, since symlink fails on an
        // existing name. If linking fails, link_ stays empty but start() still returns true, so a
        // caller that needs the link must check link_path().
        std::string link = link_dir + "/COM" + std::to_string(port);
        ::unlink(link.c_str());
        if (::symlink(device_.c_str(), link.c_str()) == 0) link_ = link;
    }
    master_ = master;
    slave_ = slave;
    // No lock is needed because the thread starts only below. The reset keeps half a frame of an
    // earlier run out of the new one; settings, receipt state and records stay.
    parse_ = Parse::idle;
    current_.clear();
    thread_ = std::thread([this] { serve(); });
    return true;
}

// May be called repeatedly. It must not be called from the frame handler, which runs in the very
// thread that is joined here.
void PrinterSim::stop() {
    if (!running()) return;
    char c = 0;
    write_all(wake_[1], &c, 1);
    // Joined before the descriptors are closed, so serve() never polls a closed or reused number.
    // An answer being delayed is waited out first.
    if (thread_.joinable()) thread_.join();
    for (int* fd : {&master_, &slave_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    if (!link_.empty()) ::unlink(link_.c_str());
    link_.clear();
}

void PrinterSim::serve() {
    char buffer[512];
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        // The wake pipe is checked before the terminal, so stopping wins over bytes not yet read.
        if (n < 0 || (fds[1].revents & POLLIN)) return;
        if (fds[0].revents & POLLIN) {
            ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got > 0) take(buffer, static_cast<size_t>(got));
        }
    }
}

void PrinterSim::take(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const char b = data[i];
        std::chrono::milliseconds delay{0};
        std::optional<char> answer;
        std::optional<Frame> done;
        // Filled under the lock and used after it, so the handler can call locking methods such as
        // frames() without a deadlock.
        std::function<void(const Frame&)> handler;
        {
            std::lock_guard lock(mutex_);
            received_ += b;
            switch (parse_) {
            case Parse::idle:
                // ENQ is a status request only between frames; inside a frame it is ordinary data.
                if (b == ENQ) {
                    ++enq_;
                    if (!muted_) {
                        // The byte is fixed now, so it shows the state at the request and not
                        // after the delay.
                        answer = static_cast<char>(forced_ ? *forced_ : state_byte());
                        delay = delay_;
                        if (line_done_) {
                            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                *line_done_ - std::chrono::steady_clock::now());
                            // The longer wait counts, not the sum: with a delay of 100 ms and 300
                            // ms of printing left, the answer comes after 300 ms. A line already
                            // out gives a negative rest and changes nothing.
                            if (left > delay) delay = left;
                        }
                    }
                } else if (b == ESC) {
                    parse_ = Parse::esc;
                }
                break;
            case Parse::esc:
                if (b == 'P') {
                    parse_ = Parse::frame;
                    current_.assign(
                        "\x1B"
                        "P");
                } else {
                    // A repeated ESC still waits for 'P', so ESC ESC P opens a frame.
                    parse_ = b == ESC ? Parse::esc : Parse::idle;
                }
                break;
            case Parse::frame:
                current_ += b;
                if (b == ESC) parse_ = Parse::frame_esc;
                break;
            case Parse::frame_esc:
                current_ += b;
                parse_ = b == ESC ? Parse::frame_esc : Parse::frame;
                if (b == '\\') {
                    parse_ = Parse::idle;
                    done = finish_frame();
                    handler = handler_;
                }
                break;
            }
            changed_.notify_all();
        }
        if (done && handler) handler(*done);
        if (answer) {
            // Sleeping here also holds back the bytes that follow, so answers leave in the order
            // of the requests.
            if (delay.count() > 0) std::this_thread::sleep_for(delay);
            write_all(master_, &*answer, 1);
        }
    }
}

// Called with mutex_ held; current_ ends with ESC "\".
Frame PrinterSim::finish_frame() {
    Frame f;
    f.bytes = current_;
    current_.clear();
    // ESC P, two check digits and ESC "\" make six bytes. In a frame of 9 bytes the payload is the
    // 3 bytes from offset 2 and the check starts at offset 5. A shorter frame keeps an empty
    // payload and check_ok false.
    if (f.bytes.size() >= 6) {
        f.payload = f.bytes.substr(2, f.bytes.size() - 6);
        f.check_ok = f.bytes.substr(f.bytes.size() - 4, 2) == check_value(f.payload);
    }
    f.command = command_of(f.payload);
    // Follows the last frame only: the next good one clears it, while in_error_ lasts until a
    // cancellation or set_error(false).
    error_ = !f.check_ok;
    state_byte();  // a busy time that is over ends first
    // Taken even in error, but counted only if a receipt was open.
    if (f.check_ok && f.payload == "0$e") {
        if (transaction_) ++cancellations_;
        transaction_ = false;
        in_error_ = false;
        closing_done_.reset();
        busy_forever_ = false;
    } else if (f.check_ok && !in_error_) {
        if (f.command == 'h') transaction_ = true;
        if (f.command == 'l' && line_time_.count() > 0) {
            // A line sent while one prints waits for it.
            const auto now = std::chrono::steady_clock::now();
            // With 200 ms a line, two lines sent together are out after 200 and 400 ms.
            line_done_ = (line_done_ && *line_done_ > now ? *line_done_ : now) + line_time_;
        }
        if (f.command == 'e' || f.command == 'x' || f.command == 'y') {
            ++closings_;
            // A negative time leaves transaction_ set with no end time, a positive one lets
            // state_byte() clear it later, and zero closes the receipt at once.
            if (busy_after_closing_.count() < 0)
                busy_forever_ = true;
            else if (busy_after_closing_.count() > 0)
                closing_done_ = std::chrono::steady_clock::now() + busy_after_closing_;
            else
                transaction_ = false;
        }
    }
    frames_.push_back(f);
    return f;
}

// Also changes state: it closes a receipt whose busy time is over, so some callers use it for that
// alone. An open receipt in error gives 0x60 + 0x02 + 0x08 = 0x6A.
unsigned char PrinterSim::state_byte() {
    if (closing_done_ && std::chrono::steady_clock::now() >= *closing_done_) {
        closing_done_.reset();
        transaction_ = false;
    }
    return static_cast<unsigned char>(0x60 | (transaction_ ? 0x02 : 0) | (error_ || in_error_ ? 0x08 : 0));
}

// Applies to later closings; one already printing keeps its end time.
void PrinterSim::set_busy_after_closing(std::chrono::milliseconds time) {
    std::lock_guard lock(mutex_);
    busy_after_closing_ = time;
}

void PrinterSim::set_line_time(std::chrono::milliseconds time) {
    std::lock_guard lock(mutex_);
    line_time_ = time;
    if (time.count() <= 0) line_done_.reset();
}

void PrinterSim::set_error(bool error) {
    std::lock_guard lock(mutex_);
    in_error_ = error;
}

int PrinterSim::cancellations() const {
    std::lock_guard lock(mutex_);
    return cancellations_;
}

int PrinterSim::closings() const {
    std::lock_guard lock(mutex_);
    return closings_;
}

void PrinterSim::set_muted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

void PrinterSim::set_forced_status(std::optional<unsigned char> status) {
    std::lock_guard lock(mutex_);
    forced_ = status;
}

void PrinterSim::set_status_delay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void PrinterSim::set_in_transaction(bool open) {
    std::lock_guard lock(mutex_);
    transaction_ = open;
    if (!open) {
        // A leftover end time would otherwise close a receipt opened later.
        closing_done_.reset();
        busy_forever_ = false;
    }
}

bool PrinterSim::in_transaction() const {
    std::lock_guard lock(mutex_);
    const_cast<PrinterSim*>(this)->state_byte();
    return transaction_;
}

unsigned char PrinterSim::status() const {
    std::lock_guard lock(mutex_);
    return forced_ ? *forced_ : const_cast<PrinterSim*>(this)->state_byte();
}

void PrinterSim::send_raw(std::string_view bytes) {
    if (running()) write_all(master_, bytes.data(), bytes.size());
}

std::string PrinterSim::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<Frame> PrinterSim::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

int PrinterSim::status_requests() const {
    std::lock_guard lock(mutex_);
    return enq_;
}

// The parser is untouched, so a frame half received now is still recorded whole.
void PrinterSim::clear() {
    std::lock_guard lock(mutex_);
    received_.clear();
    frames_.clear();
    enq_ = 0;
    cancellations_ = 0;
    closings_ = 0;
}

// Counts frames since the last clear(), those with a wrong check included, and returns at once if
// enough are there. False means the time ran out.
bool PrinterSim::wait_for_frames(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
}

void PrinterSim::set_frame_handler(std::function<void(const Frame&)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// XOR of all bytes, starting from 0xFF. For "0$e": FF^30=CF, CF^24=EB, EB^65=8E, so the result is
// "8E".
std::string PrinterSim::check_value(std::string_view payload) {
    unsigned value = 0xFF;
    for (char c : payload) value ^= static_cast<unsigned char>(c);
    static const char digits[] = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 0x0F]};
}

std::string PrinterSim::hex(std::string_view bytes) {
    std::string out;
    char part[4];
    for (char c : bytes) {
        // The cast keeps bytes above 0x7F from being sign-extended to eight digits; part holds a
        // space, two digits and the terminating zero.
        std::snprintf(part, sizeof part, out.empty() ? "%02X" : " %02X", static_cast<unsigned char>(c));
        out += part;
    }
    return out;
}

}  // namespace printer_sim
