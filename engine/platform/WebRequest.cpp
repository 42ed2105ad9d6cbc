/*
 * Runs HTTP GETs on one worker thread and hands the answers back to the main thread. Start files
 * the completion under a new id and queues a job; the worker turns it into a curl transfer and
 * puts the response in `finished_`, from which Pump calls the completion. The mutex guards the
 * queues between the threads, while the completions belong to the main thread alone. An id missing
 * from `completions_` is cancelled or delivered, and a late response for it is dropped.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Unset, empty and "0" mean online. Other text means offline, even "false".
bool OfflineFromEnvironment() {
    const char* v = std::getenv("SLOWMO_OFFLINE");
    return v && *v && std::string_view(v) != "0";
}

std::atomic<bool> g_offline{OfflineFromEnvironment()};

// Sorts curl's codes into the few causes a caller can act on. CURLE_OK covers a 404 or 500 too,
// since an HTTP error status is still an answer.
WebError FromCurl(CURLcode code) {
    switch (code) {
        case CURLE_OK: return WebError::None;
        case CURLE_OPERATION_TIMEDOUT: return WebError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return WebError::CannotResolve;
        case CURLE_COULDNT_CONNECT: return WebError::CannotConnect;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return WebError::BadUrl;
        case CURLE_FILESIZE_EXCEEDED: return WebError::TooLarge;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR: return WebError::Tls;
        default: return WebError::Other;
    }
}

// Proxies from the environment are honoured, but never for the loopback host.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (const char* v = std::getenv(name); v && *v) return std::string(v) + "," + list;
    return list;
}

// One transfer on the worker thread.
struct Transfer {
    // Curl holds raw pointers to this object and its error buffer (see Prepare), so it must keep
    // its address while the handle lives. Run therefore keeps each one behind a unique_ptr.
    Web::RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The handle must be out of the multi handle by now. It goes before the header list, which it
    // refers to and does not own.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Curl calls this for each piece of the body as it arrives. A body of exactly MaxBodyBytes (16 <<
// 20 = 16777216) is still accepted; one byte more ends the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t.body.size() + bytes > Web::MaxBodyBytes) {
        // Curl will report only a write error, so this flag is what lets Describe name the real
        // cause.
        t.tooLarge = true;
        return 0;  // aborts the transfer
    }
    t.body.append(data, bytes);
    return bytes;
}

// The worker: one curl multi handle driving every transfer. The main thread hands it jobs and
// cancellations through the mutex, and takes finished responses back the same way.
class WebService {
public:
    struct Job {
        Web::RequestId id;
        WebRequest request;
    };

    // The order matters: the flag is set, the wake cuts the worker's poll short, and the join
    // ensures that nobody uses the multi handle when it is freed. Completions still waiting do not
    // run.
    ~WebService() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        Wake();
        if (worker_.joinable()) worker_.join();
        if (multi_) curl_multi_cleanup(multi_);
    }

    // Main thread only from here on.
    Web::RequestId Start(WebRequest request, Web::Completion done) {
        HookEngine();
        const Web::RequestId id = ++lastId_;
        // Filed before the request can finish, so that Pump finds it whichever path is taken
        // below.
        completions_.emplace(id, std::move(done));
        if (g_offline) {
            // Failures known at once go through the same queue as real answers. A completion thus
            // never runs inside Start, before the caller has the id.
            Finish(id, WebResponse{WebError::Offline, "the device is offline", 0, {}});
        } else if (request.url.empty()) {
            Finish(id, WebResponse{WebError::BadUrl, "no address given", 0, {}});
        } else if (!StartWorker()) {
            Finish(id, WebResponse{WebError::Other, "libcurl is not available", 0, {}});
        } else {
            DropBadHeaders(request);
            {
                // The lock ends with this block because Wake takes the same mutex, which is not
                // recursive.
                std::lock_guard lock(mutex_);
                jobs_.push_back({id, std::move(request)});
            }
            Wake();
        }
        return id;
    }

    void Cancel(Web::RequestId id) {
        // This erase alone ensures that the completion will not run, even if its response is
        // already queued. Telling the worker only saves the rest of the transfer.
        if (completions_.erase(id) == 0) return;
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        Wake();
    }

    void CancelAll() {
        // The ids are copied first because Cancel erases from the map being walked.
        std::vector<Web::RequestId> ids;
        for (const auto& [id, done] : completions_) ids.push_back(id);
        for (Web::RequestId id : ids) Cancel(id);
        // Taken only after the loop, as Cancel locks the mutex itself.
        std::lock_guard lock(mutex_);
        finished_.clear();
    }

    int InFlight() const { return int(completions_.size()); }

    void Pump() {
        HookEngine();
        std::vector<std::pair<Web::RequestId, WebResponse>> ready;
        {
            std::lock_guard lock(mutex_);
            // Taking the whole batch lets completions run without the lock, so they may start or
            // cancel requests. A failure queued by one of them waits for the next Pump.
            ready.swap(finished_);
        }
        for (auto& [id, response] : ready) {
            auto it = completions_.find(id);
            if (it == completions_.end()) continue;  // cancelled meanwhile
            // Moved out and erased before the call: a completion that starts a request may rehash
            // the map, and InFlight should no longer count this one.
            Web::Completion done = std::move(it->second);
            completions_.erase(it);
            // A request may be started without a completion; its response is simply discarded.
            if (!done) continue;
            // One failing completion must not lose the others of this frame.
            try {
                done(response);
            } catch (const std::exception& e) {
                Log::Error("web: the completion of a request threw: ", e.what());
            } catch (...) {
                Log::Error("web: the completion of a request threw");
            }
        }
    }

    // Completions wait for the frame of the current engine; a new engine gets a new hook.
    void HookEngine() {
        // Called from both Start and Pump, so it must do nothing while a subscription is active.
        // Without an engine, responses wait until someone calls Pump by hand.
        if (!Engine::Exists() || input_.Active()) return;
        Engine& engine = Engine::Instance();
        input_ = engine.OnInput.Subscribe([this] { Pump(); });
        quit_ = engine.OnQuit.Subscribe([this] { CancelAll(); });
    }

private:
    // Called from both threads. The caller must not hold the mutex.
    void Finish(Web::RequestId id, WebResponse response) {
        std::lock_guard lock(mutex_);
        finished_.emplace_back(id, std::move(response));
    }

    // The thread starts with the first request that needs the network, so a game that stays
    // offline never creates it. After a failure `multi_` stays null, and the next request tries
    // again to create it if the global init succeeded.
    bool StartWorker() {
        if (worker_.joinable()) return true;
        static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (init == CURLE_OK && !multi_) multi_ = curl_multi_init();
        if (!multi_) {
            static bool told = false;
            if (!std::exchange(told, true)) Log::Error("web: libcurl did not start; every request fails");
            return false;
        }
        // Started last, because Run uses `multi_` without a check.
        worker_ = std::thread([this] { Run(); });
        return true;
    }

    // A line break inside a header would smuggle a second header into the request.
    static void DropBadHeaders(WebRequest& request) {
        std::erase_if(request.headers, [&](const auto& header) {
            const auto& [name, value] = header;
            // A name may not hold a colon or space either, as that would change where the name
            // ends. A value such as "1\r\nX-B: 2" loses its header, but the request still goes
            // out.
            const bool bad = name.empty() || name.find_first_of("\r\n: ") != std::string::npos ||
                             value.find_first_of("\r\n") != std::string::npos;
            if (bad) Log::Error("web: header '", name, "' of ", request.url, " dropped: names and values may not hold line breaks");
            return bad;
        });
    }

    void Wake() {
        std::lock_guard lock(mutex_);
        // Null until a worker was wanted, for example when an offline request is cancelled. Curl
        // allows this call from another thread, and a wake that comes before the poll makes the
        // next poll return at once, so it is not lost.
        if (multi_) curl_multi_wakeup(multi_);
    }

    // ---- worker thread ----
    void Run() {
        // Owned by the worker alone, hence no lock. A transfer is in here exactly while its handle
        // is in the multi handle, apart from the moments of adding and removing.
        std::map<Web::RequestId, std::unique_ptr<Transfer>> transfers;
        const std::string noProxy = NoProxyList();
        for (;;) {
            std::vector<Job> jobs;
            std::vector<Web::RequestId> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                jobs.swap(jobs_);
                cancels.swap(cancels_);
            }
            // Jobs go before cancellations: a request started and cancelled within one round must
            // be in the map for its cancellation to find it.
            for (Job& job : jobs) {
                auto t = std::make_unique<Transfer>();
                t->id = job.id;
                if (!Prepare(*t, job.request, noProxy)) {
                    Finish(job.id, WebResponse{WebError::Other, "the request could not be set up", 0, {}});
                    continue;
                }
                curl_multi_add_handle(multi_, t->easy);
                transfers.emplace(job.id, std::move(t));
            }
            for (Web::RequestId id : cancels) {
                auto it = transfers.find(id);
                // Already finished, never set up, or ended in Start without reaching the worker.
                if (it == transfers.end()) continue;
                // Must come before the erase, which destroys the handle.
                curl_multi_remove_handle(multi_, it->second->easy);
                transfers.erase(it);
            }

            int running = 0;
            // Moves each transfer on as far as it can go without waiting.
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* done = nullptr;
                // Returns the pointer that Prepare stored, leading from curl's handle back to our
                // Transfer.
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
                // Copied now because the message does not outlive the removal of its handle.
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(multi_, done->easy);
                Finish(done->id, Describe(*done, code));
                transfers.erase(done->id);
            }
            // Sleeps until a socket is ready, Wake is called, a curl timer is due or one second
            // has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Reached on shutdown. What is still running ends without a response, and the map then
        // frees the handles.
        for (auto& [id, t] : transfers) curl_multi_remove_handle(multi_, t->easy);
    }

    // Curl copies the strings set here, so `request` may go away afterwards. The header list and
    // error buffer are not copied and therefore live in `t`.
    static bool Prepare(Transfer& t, const WebRequest& request, const std::string& noProxy) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        // The lower bound matters because curl takes a timeout of 0 as no limit. A request for 0
        // seconds becomes 0.001, which is 1 ms below.
        const double timeout = std::clamp(request.timeoutSeconds, 0.001, 600.0);
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed, so the protocol limit is needed for their targets as well as for
        // the first address.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(timeout * 1000));
        // Keeps curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(e, CURLOPT_USERAGENT, "slowmo");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // Refuses a body whose announced size is too large before it is downloaded. WriteBody
        // catches those that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(Web::MaxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        for (const auto& [name, value] : request.headers) {
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        }
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return true;
    }

    static WebResponse Describe(Transfer& t, CURLcode code) {
        WebResponse r;
        // Tested before the code, which is then a write error that FromCurl would turn into Other.
        if (t.tooLarge) {
            r.error = WebError::TooLarge;
            r.errorText = "the answer is larger than " + std::to_string(Web::MaxBodyBytes) + " bytes";
            return r;
        }
        r.error = FromCurl(code);
        if (r.IsNetworkError()) {
            // The buffer has the details of this transfer; the general text stands in when curl
            // wrote nothing there.
            r.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            return r;
        }
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = int(status);
        r.body = std::move(t.body);
        return r;
    }

    std::mutex mutex_;
    bool stop_ = false;                                           // guarded
    std::vector<Job> jobs_;                                       // guarded
    std::vector<Web::RequestId> cancels_;                         // guarded
    std::vector<std::pair<Web::RequestId, WebResponse>> finished_;  // guarded
    // The worker drives it while it runs; the main thread meanwhile only calls curl_multi_wakeup
    // on it.
    CURLM* multi_ = nullptr;  // set before the worker starts, freed after it ends
    std::thread worker_;

    // Main thread.
    Web::RequestId lastId_ = 0;
    // An entry lasts from Start to delivery or cancellation, which makes its size the InFlight
    // count.
    std::unordered_map<Web::RequestId, Web::Completion> completions_;
    Subscription input_;
    Subscription quit_;
};

// Created at first use and destroyed at program exit, when the destructor stops and joins the
// worker.
WebService& Service() {
    static WebService service;
    return service;
}

}  // namespace

Web::RequestId Web::Get(WebRequest request, Completion done) { return Service().Start(std::move(request), std::move(done)); }
void Web::Cancel(RequestId id) { Service().Cancel(id); }
int Web::InFlight() { return Service().InFlight(); }
void Web::Pump() { Service().Pump(); }
bool Web::InternetReachable() { return !g_offline; }
// Start reads the flag, so this decides for requests made from now on; transfers already handed to
// the worker carry on.
void Web::SetOffline(bool offline) { g_offline = offline; }

const char* ToString(WebError error) {
    switch (error) {
        case WebError::None: return "none";
        case WebError::Offline: return "offline";
        case WebError::BadUrl: return "bad address";
        case WebError::CannotResolve: return "host not found";
        case WebError::CannotConnect: return "cannot connect";
        case WebError::Timeout: return "timed out";
        case WebError::Tls: return "secure connection failed";
        case WebError::TooLarge: return "answer too large";
        case WebError::Other: return "network error";
    }
    // Reached only by a value outside the enum. Having no default lets compilers warn when a new
    // error has no text.
    return "?";
}

}  // namespace engine
