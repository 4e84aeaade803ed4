// The HTTP client over the browser's fetch, checked in a page against the
// server http-test.js runs on 127.0.0.1 (same origin): the same contract as
// libcurl's (tests/engine/network/HttpClientTest.cpp): bodies and statuses,
// POST, DELETE and upload, tags on every answer, cancel by tag and by owner,
// the body cap, and callbacks only from the main thread's queue. The result
// goes to Module.velmoHttpResult for the test to read.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/MainThread.h"
#include "engine/network/HttpClient.h"

using namespace engine;

namespace {

struct Check {
    std::string name;
    bool done = false;
    std::string failure;  // empty when it passed
};

std::vector<Check> g_checks;
bool g_draining = false;  // set while our loop drains the main thread's queue
int g_unwanted = 0;       // callbacks that must never have run
double g_start = 0.0;
std::unique_ptr<HttpRequestOwner> g_owner;

std::string text(const HttpResponse& response) { return std::string(response.body.begin(), response.body.end()); }

// A request whose answer test() judges: a failure text, or "" when right.
void expect(const std::string& name, HttpRequest request, std::function<std::string(const HttpResponse&)> test) {
    const size_t at = g_checks.size();
    g_checks.push_back(Check{name, false, ""});
    request.onResponse = [at, test](const HttpResponse& response) {
        Check& check = g_checks[at];
        check.done = true;
        check.failure = !g_draining ? "the callback ran outside the main thread's queue" : test(response);
    };
    HttpClient::getInstance().send(std::move(request));
}

HttpRequest get(const std::string& path, const std::string& tag) {
    HttpRequest request;
    request.url = path;
    request.tag = tag;
    return request;
}

void startChecks() {
    expect("get", get("/body", "get"), [](const HttpResponse& r) {
        return r.succeeded && r.httpCode == 200 && text(r) == "hello web" && r.tag == "get" ? ""
                                                                                            : "GET /body: " + text(r);
    });
    HttpRequest post = get("/echo", "post");
    post.type = HttpRequestType::Post;
    post.body = "a=1&b=two";
    expect("post", post, [](const HttpResponse& r) {
        return r.succeeded && text(r) == "POST application/x-www-form-urlencoded a=1&b=two" ? "" : "POST: " + text(r);
    });
    HttpRequest remove = get("/echo", "delete");
    remove.type = HttpRequestType::Delete;
    expect("delete", remove, [](const HttpResponse& r) {
        return r.succeeded && text(r).rfind("DELETE", 0) == 0 ? "" : "DELETE: " + text(r);
    });
    {
        std::FILE* file = std::fopen("/tmp/upload.txt", "wb");
        std::fputs("the uploaded bytes", file);
        std::fclose(file);
    }
    HttpRequest upload = get("/echo", "upload");
    upload.type = HttpRequestType::Upload;
    upload.uploadPath = "/tmp/upload.txt";
    upload.uploadField = "picture";
    expect("upload", upload, [](const HttpResponse& r) {
        const std::string body = text(r);
        const bool named = body.find("name=\"picture\"; filename=\"upload.txt\"") != std::string::npos;
        return r.succeeded && named && body.find("the uploaded bytes") != std::string::npos ? "" : "upload: " + body;
    });
    expect("status", get("/missing", "missing"), [](const HttpResponse& r) {
        return !r.succeeded && r.httpCode == 404 && r.tag == "missing" && !r.error.empty() ? ""
                                                                                           : "404 taken as success";
    });
    HttpRequest big = get("/big", "big");  // 1000 bytes
    big.maxBodyBytes = 100;
    expect("cap", big, [](const HttpResponse& r) {
        return !r.succeeded && r.body.empty() && r.tag == "big" ? "" : "a body over the cap was kept";
    });
    HttpRequest fits = get("/big", "fits");
    fits.maxBodyBytes = 1000;
    expect("cap-fits", fits, [](const HttpResponse& r) {
        return r.succeeded && r.body.size() == 1000 ? "" : "a body at the cap was refused";
    });

    // Called off: by tag, and by the owner's end. Neither may call back.
    HttpRequest slow = get("/slow", "slow");
    slow.onResponse = [](const HttpResponse&) { ++g_unwanted; };
    HttpClient::getInstance().send(std::move(slow));
    HttpClient::getInstance().cancel("slow");
    g_owner = std::make_unique<HttpRequestOwner>();
    HttpRequest owned = get("/slow", "owned");
    owned.owner = g_owner->token();
    owned.onResponse = [](const HttpResponse&) { ++g_unwanted; };
    HttpClient::getInstance().send(std::move(owned));
    g_owner.reset();
}

void report(bool passed, const std::string& failures) {
    std::printf("http fetch check: %s%s\n", passed ? "passed" : "failed: ", failures.c_str());
    // (passed, failures): the page's macro takes no bare commas.
    EM_ASM({ Module.velmoHttpResult = Array($0, UTF8ToString($1)); }, passed, failures.c_str());
    emscripten_cancel_main_loop();
}

void tick() {
    g_draining = true;
    drainMainThreadQueue();
    g_draining = false;
    bool allDone = true;
    for (const Check& check : g_checks) allDone = allDone && check.done;
    // The slow answers come after two seconds: wait them out.
    const double seconds = (emscripten_get_now() - g_start) / 1000.0;
    if (!(allDone && seconds > 3.0) && seconds < 20.0) return;
    std::string failures;
    for (const Check& check : g_checks) {
        if (!check.done) failures += check.name + ": no answer; ";
        if (!check.failure.empty()) failures += check.name + ": " + check.failure + "; ";
    }
    if (g_unwanted > 0) failures += std::to_string(g_unwanted) + " cancelled requests called back; ";
    report(failures.empty(), failures);
}

}  // namespace

int main() {
    g_start = emscripten_get_now();
    startChecks();
    emscripten_set_main_loop(tick, 0, false);
    return 0;
}
