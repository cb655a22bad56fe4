// A fiscal printer on a pseudo-terminal: answers the status request (ENQ), checks and records frames.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace printer_sim {

struct Frame {
    std::string bytes;    // the whole frame: ESC "P" payload check ESC "\"
    std::string payload;  // between "P" and the check value
    bool check_ok = false;
    char command = 0;  // letter after '$' or '#': 'h' begin, 'l' line, 'e' 'x' 'y' closings, 'z' euro,
                       // 'r' daily, 'o' periodic; 0 when the payload has none
};

// Status byte: 0x60, bit 1 (0x02) while a receipt is open, bit 3 (0x08) after a frame with a wrong
// check or while the printer is in error. The payload "0$e" cancels an open receipt (and the error).
class PrinterSim {
public:
    PrinterSim();
    ~PrinterSim();
    PrinterSim(const PrinterSim&) = delete;
    PrinterSim& operator=(const PrinterSim&) = delete;

    // Creates the pseudo-terminal and serves it in a thread. With link_dir, also links
    // link_dir/COM<port> to the device (what the library opens when TIKPAR_DEV_DIR is link_dir).
    bool start(const std::string& link_dir = {}, int port = 1);
    void stop();  // ends the thread, closes the terminal, removes the link
    bool running() const { return master_ >= 0; }
    std::string device_path() const { return device_; }
    std::string link_path() const { return link_; }

    void set_muted(bool muted);                                   // no answer to ENQ
    void set_forced_status(std::optional<unsigned char> status);  // answer this byte whatever the state
    void set_status_delay(std::chrono::milliseconds delay);       // pause before each answer
    void set_in_transaction(bool open);
    // A closing leaves the receipt open this long (printing it): status requests meanwhile find it
    // open. A negative time: until set_in_transaction(false).
    void set_busy_after_closing(std::chrono::milliseconds time);
    // Slow lines: each line takes this long to print, and a status request meanwhile is answered
    // only when the line is out (a printer busy with its paper answers late).
    void set_line_time(std::chrono::milliseconds time);
    // In error the printer answers with bit 3 and takes no frame but a cancellation.
    void set_error(bool error);
    int cancellations() const;
    int closings() const;  // closings taken (not refused in error)
    bool in_transaction() const;
    unsigned char status() const;           // the byte the next ENQ would get (forced or from the state)
    void send_raw(std::string_view bytes);  // bytes to the host, unasked

    std::string received() const;  // every byte that arrived, in order
    std::vector<Frame> frames() const;
    int status_requests() const;
    void clear();  // forgets the records (not the state)
    bool wait_for_frames(size_t count, std::chrono::milliseconds timeout) const;
    // Called in the simulator's thread for every frame, after the state has followed it.
    void set_frame_handler(std::function<void(const Frame&)> handler);

    static std::string check_value(std::string_view payload);  // two upper-case hexadecimal digits
    static std::string hex(std::string_view bytes);            // "1B 50 ..."

private:
    void serve();
    void take(const char* data, size_t size);
    Frame finish_frame();

    int master_ = -1;
    int slave_ = -1;  // kept open so the terminal lives between the host's openings
    int wake_[2] = {-1, -1};
    std::string device_, link_;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool muted_ = false;
    std::optional<unsigned char> forced_;
    std::chrono::milliseconds delay_{0};
    bool transaction_ = false;
    bool error_ = false;     // wrong check of the last frame
    bool in_error_ = false;  // set_error
    std::chrono::milliseconds busy_after_closing_{0};
    std::optional<std::chrono::steady_clock::time_point> closing_done_;  // busy until then
    bool busy_forever_ = false;
    std::chrono::milliseconds line_time_{0};
    std::optional<std::chrono::steady_clock::time_point> line_done_;  // printing a line until then
    int cancellations_ = 0;
    int closings_ = 0;
    unsigned char state_byte();  // with mutex_ held
    std::string received_;
    std::vector<Frame> frames_;
    int enq_ = 0;
    std::function<void(const Frame&)> handler_;

    enum class Parse { idle, esc, frame, frame_esc } parse_ = Parse::idle;
    std::string current_;
};

}  // namespace printer_sim
