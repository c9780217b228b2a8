// Test plug-in "ORNTestCaller": its method "Probe" makes up-calls into the other test plug-in
// (getInstance, enumInstances, invokeMethod, classPathIsA) and delivers an indication; its worker
// delivers a heartbeat indication per run while indications are enabled; "BackgroundEnum" makes an
// up-call from a thread of its own, attached to the broker.
#include "TestEntry.h"

#include <atomic>
#include <thread>

using namespace CmpiCpp;

namespace {

constexpr const char* kNs = "root/vtq";

// One object serves all four provider interfaces. CmpiAssociationProvider is a base although no
// association method is overridden, because the entry-point macro calls getAssociationMI() on the
// class. The instance methods all draw on build(), the indication methods record what they were
// told, and invokeMethod sends indications and reports that record. The counters and the flag are
// atomic, while subscription_ is a string and needs subscriptionMutex_.
class TestCaller : public CmpiInstanceProvider,
                   public CmpiMethodProvider,
                   public CmpiAssociationProvider,
                   public CmpiIndicationProvider {
public:
    explicit TestCaller(const CMPIBroker* b) : broker_(b), log_("ORNTestCaller") {}
    const CMPIBroker* getBroker() override { return broker_.toCMPI(); }

    // Builds the full instances and delivers only their paths, so names and instances cannot
    // differ. A class that build() does not know gives an empty result, not an error.
    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path, CmpiObjectPathResult& result) override {
        for (const CmpiInstance& i : build(path.getClassName())) result.deliver(i.getPath());
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& result) override {
        for (const CmpiInstance& i : build(path.getClassName())) result.deliver(i);
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& result) override {
        for (const CmpiInstance& i : build(path.getClassName())) {
            // Only the value of the first key is compared, as text. That is enough while every
            // instance from build() has exactly one key, "Name" or "ProviderName"; a class with
            // more keys would need a full comparison.
            if (i.getPath().getKeyAt(0).second.str() == path.getKeyAt(0).second.str()) {
                result.deliver(i);
                return;
            }
        }
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such instance: " + path.str());
    }

    // Dispatches on the method name. A deliver() call with a name sets an output argument, and the
    // one without a name gives the return value, which each branch delivers last.
    void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override {
        CmpiMBService svc(broker_, log_);
        if (method == "Probe") {
            // Target has to be the path of a fan in the other plug-in, since the same path is read
            // here and later receives "Echo". With DeviceID "1" and unchanged data, ElementName
            // comes back as "Fan 1".
            CmpiObjectPath target = in.getArg("Target").getObjectPath();
            CmpiInstance got = svc.getInstance(ctx, target);
            result.deliver("ElementName", got.getProperty("ElementName").getString());

            // The other provider builds three instances for exactly this class. Its quiet fan is
            // counted too only if the broker also asks for the subclass, which makes four.
            CmpiEnumeration e = svc.enumInstances(ctx, makeCmpiObjectPath(broker_, kNs, "ORN_TestFan"));
            unsigned n = 0;
            while (e.hasNext()) {
                CmpiInstance i = e.getNext().getInstance();
                if (i.hasProperty("DeviceID")) ++n;
            }
            result.deliver("Count", n);

            CmpiArgs echoIn = makeCmpiArgs(broker_);
            echoIn.addArg("X", "y");
            CmpiArgs echoOut = makeCmpiArgs(broker_);
            // Echo returns the number of its input arguments and copies each one to the output.
            // With the single argument X = "y", EchoReturn is 1 and Echoed is "y".
            CmpiData r = svc.invokeMethod(ctx, target, "Echo", echoIn, echoOut);
            result.deliver("EchoReturn", r.getUint32());
            result.deliver("Echoed", echoOut.getArg("X").getString());
            result.deliver("IsFan", svc.classPathIsA(target, "CIM_Fan"));
            result.deliver("Principal", ctx.getPrincipal());

            // Sent whether or not enabled_ is set, unlike the heartbeat in "PerformWork".
            svc.deliverIndication(ctx, kNs, alert("probed " + target.str(), 3));
            result.deliver(0u);
        } else if (method == "BackgroundEnum") {
            // The context for the new thread has to be prepared here, on a thread the broker
            // already knows, before the new thread starts. That thread then passes it to
            // attachThread() ahead of its first up-call.
            CmpiContext attach = svc.prepareAttachThread(ctx);
            unsigned count = 0;
            std::string failure;
            // The lambda uses attach, count and failure by reference, which holds only because
            // t.join() comes before these locals go out of scope.
            std::thread t([&] {
                // An exception that leaves a thread function ends the process through
                // std::terminate. A CmpiStatus is therefore kept as text, and the calling thread
                // throws it again after the join.
                try {
                    svc.attachThread(attach);
                    CmpiEnumeration e = svc.enumInstances(attach, makeCmpiObjectPath(broker_, kNs, "ORN_TestFan"));
                    while (e.hasNext()) {
                        e.getNext();
                        ++count;
                    }
                } catch (const CmpiStatus& s) {
                    failure = s.str();
                }
                // Detaching has its own try block so that it also runs after a failed enumeration.
                // Its own error is dropped and leaves the first failure as the one reported.
                try {
                    svc.detachThread(attach);
                } catch (const CmpiStatus&) {
                }
            });
            // The join also orders the memory accesses, so count and failure can be read below
            // without a lock or an atomic.
            t.join();
            if (!failure.empty()) throw CmpiStatus(CMPI_RC_ERR_FAILED, failure);
            result.deliver(count);
        } else if (method == "PerformWork") {
            // Counts every run, also those with indications disabled, so the number in the text is
            // the run and not the indication. After two silent runs the first one sent says
            // "heartbeat 3".
            unsigned run = ++runs_;
            if (enabled_) svc.deliverIndication(ctx, kNs, alert("heartbeat " + std::to_string(run), 2));
            result.deliver(0u);
        } else if (method == "IndicationState") {
            result.deliver("Enabled", enabled_.load());
            result.deliver("Filters", activeFilters_.load());
            {
                // The lock covers only the read of the string. Enabled, Filters and Subscription
                // are read one after another, so they need not belong to the same moment.
                std::lock_guard<std::mutex> lock(subscriptionMutex_);
                result.deliver("Subscription", subscription_);
            }
            result.deliver(0u);
        } else {
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, "no method " + method.str());
        }
    }

    // Starts a new record, dropping the calls of the previous subscription. It throws nothing
    // itself, so it refuses no filter. The owner is recorded only in this entry.
    void authorizeFilter(const CmpiContext&, const _CMPISelectExp* filter, const std::string& className,
                         const CmpiObjectPath& path, const std::string& owner) override {
        note("authorizeFilter " + className + " " + path.getClassName().str() + " " + query(filter) + " by " + owner,
             true);
    }
    void mustPoll(const CmpiContext&, const _CMPISelectExp* filter, const std::string& className,
                  const CmpiObjectPath& path) override {
        note("mustPoll " + className + " " + path.getClassName().str() + " " + query(filter));
    }
    void activateFilter(const CmpiContext&, const _CMPISelectExp* filter, const std::string& className,
                        const CmpiObjectPath& path, bool) override {
        note("activateFilter " + className + " " + path.getClassName().str() + " " + query(filter));
        // Only filters for this class are counted, and deactivateFilter uses the same condition.
        // Both have to change together or the count drifts.
        if (className == "ORN_TestAlert") ++activeFilters_;
    }
    void deactivateFilter(const CmpiContext&, const _CMPISelectExp*, const std::string& className,
                          const CmpiObjectPath&, bool) override {
        // Without the test for zero, a deactivation with no earlier activation would wrap the
        // unsigned count to its largest value.
        if (className == "ORN_TestAlert" && activeFilters_ > 0) --activeFilters_;
    }
    void enableIndications(const CmpiContext&) override { enabled_ = true; }
    void disableIndications(const CmpiContext&) override { enabled_ = false; }

private:
    // Reads the filter text through the CMPI function table. The result is a std::string, so the
    // characters are copied and do not depend on the life of the CMPIString. A missing filter or
    // text gives a marker that stays visible in the record.
    static std::string query(const _CMPISelectExp* filter) {
        if (!filter) return "<no filter>";
        CMPIString* s = filter->ft->getString(filter, nullptr);
        return s ? s->ft->getCharPtr(s, nullptr) : "<no text>";
    }
    // The calls of the latest subscription: authorizeFilter starts one (the plug-in outlives an
    // object manager in a test process).
    void note(const std::string& call, bool starts = false) {
        std::lock_guard<std::mutex> lock(subscriptionMutex_);
        if (starts) subscription_.clear();
        // The separator is added only between entries, so two calls read "first; second".
        subscription_ += (subscription_.empty() ? "" : "; ") + call;
    }

    CmpiInstance alert(const std::string& text, unsigned severity) const {
        CmpiInstance i = makeCmpiInstance(broker_, makeCmpiObjectPath(broker_, kNs, "ORN_TestAlert"));
        // The counter is shared by "Probe" and the heartbeats, giving "test:1", "test:2" and so on
        // for one provider object. It is mutable because this method is const.
        i.addProperty("IndicationIdentifier", "test:" + std::to_string(++sent_));
        i.addProperty("Description", text);
        i.addProperty("PerceivedSeverity", static_cast<CMPIUint16>(severity));
        // A fixed time keeps this property the same in every alert, so a test can compare it.
        i.addProperty("IndicationTime", makeCmpiDateTime(broker_, static_cast<std::time_t>(1700000000)));
        CmpiArray values = makeCmpiArray(broker_, 2, CMPI_uint16);
        values.setElementAt(0, static_cast<CMPIUint16>(7));
        values.setElementAt(1, static_cast<CMPIUint16>(9));
        i.addProperty("Values", values);
        return i;
    }

    std::vector<CmpiInstance> build(const CmpiName& cls) const {
        std::vector<CmpiInstance> out;
        if (cls == "ORN_TestCaller") {
            CmpiObjectPath p = makeCmpiObjectPath(broker_, kNs, "ORN_TestCaller");
            p.addKey("Name", "caller");
            CmpiInstance i = makeCmpiInstance(broker_, p);
            i.addProperty("Name", "caller");
            out.push_back(i);
        } else if (cls == "ORN_AutoStartTestCaller") {
            // The last two arguments become WorkerPollInterval 10 and WorkerPollIntervalStagger 3.
            out.push_back(cimomtest::autoStartInstance(broker_, kNs, "ORN_AutoStartTestCaller", "ORNTestCaller", 10, 3));
        }
        return out;
    }

    CmpiBroker broker_;
    Logger log_;
    std::atomic<unsigned> runs_{0};
    std::atomic<bool> enabled_{false};
    std::atomic<unsigned> activeFilters_{0};
    std::mutex subscriptionMutex_;
    std::string subscription_;
    mutable std::atomic<unsigned> sent_{0};
};

}  // namespace

// Stands outside the unnamed namespace, because functions defined inside it would have internal
// linkage and could not be looked up in the shared library.
CIMOM_TEST_ENTRY_POINTS(TestCaller, "ORNTestCaller")
