/// An app whose catalogue of content packs the test writes.
#pragma once

#include "online/online_fixture.h"
#include "online/packs/store_provider.h"

namespace Testing {

using Orvane::Service::StoreEntry;
using Orvane::Service::StoreItemState;
using Button = Orvane::Service::StoreActionButtonState;

class PackTest : public OnlineTest {
protected:
    /// `packs` are the elements of the catalogue's array; the pack "P" has the given version.
    void Catalogue(const std::string& packs, int version = 1) {
        Write(streaming / "Store/packs.json", R"({"packs": [)" + packs + "]}");
        Write(streaming / "Store/TuneStore_android.json", R"({"versions": {"P": )" + std::to_string(version) + "}}");
    }
    static std::string OneFile(const std::string& name, std::size_t size, const std::string& id = "P") {
        return R"({"id": ")" + id + R"(", "files": [{"name": ")" + name + R"(", "size": )" + std::to_string(size) +
               "}]}";
    }

    static Orvane::Service::StoreProvider& Store() { return Orvane::Service::StoreProvider::Instance(); }
    static StoreEntry& Pack(std::string_view id = "P") { return *Store().Find(id); }
    Path Storage() { return Data() / "Storage"; }

    /// Steps until the pack has stopped downloading, and answers what its button then shows.
    Button Settle(std::string_view id = "P") {
        EXPECT_TRUE(app.StepUntil([&] { return Pack(id).ButtonState() != Button::Download; }));
        return Pack(id).ButtonState();
    }
    Button Fetch(std::string_view id = "P") {
        // The first check of the network resumes packs by itself; let it pass.
        Store();
        app.Step(2);
        Pack(id).Activate();
        return Settle(id);
    }

    Path streaming = UseOwnPackage();
};

} // namespace Testing
