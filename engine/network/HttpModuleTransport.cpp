// The desktop's transport as the client sees it: libcurl's (its own shared
// module, with libcurl and everything libcurl loads) opened on the first
// request, not at start-up. Without the module every request fails at once
// with a log line, as it would offline.
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/SharedModule.h"
#include "engine/network/HttpTransport.h"

namespace engine {

namespace {

using CurlCreate = HttpTransport* (*)(const HttpTransport::Deliver* deliver);

class ModuleTransport : public HttpTransport {
public:
    ModuleTransport(std::string moduleFile, Deliver deliver)
        : m_moduleFile(std::move(moduleFile)), m_deliver(std::move(deliver)) {}

    bool send(HttpJob job) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopped) return false;
        if (!m_opened) open();
        if (m_transport) return m_transport->send(std::move(job));
        lock.unlock();
        HttpResponse response;
        response.tag = job.request.tag;
        response.error = "no HTTP transport";
        m_deliver(job.id, std::move(response));
        return true;
    }
    void cancel(std::vector<uint64_t> ids) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_transport) m_transport->cancel(std::move(ids));
    }
    void stop() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        if (m_transport) m_transport->stop();
    }

private:
    void open() {
        m_opened = true;
        const auto create = reinterpret_cast<CurlCreate>(findModuleEntry(m_moduleFile.c_str(), HTTP_CURL_ENTRY));
        if (create) m_transport.reset(create(&m_deliver));
        if (!m_transport) log("HttpClient: no HTTP transport; every request fails");
    }

    const std::string m_moduleFile;
    const Deliver m_deliver;
    std::mutex m_mutex;
    bool m_opened = false;
    bool m_stopped = false;
    std::unique_ptr<HttpTransport> m_transport;
};

}  // namespace

std::unique_ptr<HttpTransport> createModuleTransport(const std::string& moduleFile, HttpTransport::Deliver deliver) {
    return std::make_unique<ModuleTransport>(moduleFile, std::move(deliver));
}

std::unique_ptr<HttpTransport> HttpTransport::create(Deliver deliver) {
    return createModuleTransport(HTTP_CURL_MODULE, std::move(deliver));
}

}  // namespace engine
