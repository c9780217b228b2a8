// The forms of a path an object manager may hand over, and the association check of a client of
// another object manager (PluginE2E.h: pathForms, checkAssociationEnds).
#include "PluginE2E.h"

#include <algorithm>
#include <map>
#include <set>

namespace e2e {

namespace {

// pathForms fills this by position, as {host, referenceNameSpaces, keysAsText}, so the order of
// the fields matters: {"", false} is a path without host whose references lose their namespaces.
struct Shape {
    std::string host;  // on the path and on every reference among its keys; none when empty
    bool referenceNameSpaces = true;
    bool keysAsText = false;  // every key that is no text or reference given as its text
};

// The copy's keys are cleared and added again in their old order. A reference among them goes
// through the same function with `reference` true, to any depth, so only references can lose their
// namespace and the outermost path keeps its own.
cimom::ObjectPath inForm(const cimom::ObjectPath& path, const Shape& shape, bool reference = false) {
    cimom::ObjectPath out = path;
    out.setHost(shape.host).clearKeys();
    if (reference && !shape.referenceNameSpaces) out.setNameSpace("");
    for (const cimom::Property& k : path.keys()) {
        const cimom::Value& v = k.value;
        // A null reference must not reach asRef, so it falls through to the last branch and is
        // copied as it is. Other references are taken before the text branch, so keysAsText leaves
        // them references and turns only the keys inside them into text.
        if (v.type() == cimom::type::ref && !v.isNull())
            out.addKey(k.name, cimom::Value::ref(inForm(v.asRef(), shape, true)));
        else if (shape.keysAsText && !v.isNull() && v.type() != cimom::type::string)
            out.addKey(k.name, cimom::Value::string(v.text()));
        else
            out.addKey(k.name, v);
    }
    return out;
}

std::string local(const cimom::ObjectPath& p) { return p.local().str(); }

std::vector<std::string> texts(const std::vector<cimom::Instance>& instances) {
    std::vector<std::string> out;
    for (const cimom::Instance& i : instances) out.push_back(local(i.path()));
    return out;
}

std::string listed(const std::vector<std::string>& items) { return json(items).dump(); }

std::set<std::string> asSet(const std::vector<std::string>& items) { return {items.begin(), items.end()}; }

}  // namespace

std::vector<PathForm> pathForms(const cimom::ObjectPath& path, const std::string& host) {
    std::vector<PathForm> forms = {{"with its host", inForm(path, {host})},
                                   {"without host", inForm(path, {""})},
                                   {"with another host", inForm(path, {"elsewhere.example"})},
                                   {"without the namespaces of its references", inForm(path, {"", false})},
                                   {"with its keys as text", inForm(path, {"", true, true})}};
    std::vector<PathForm> out;
    std::set<std::string> seen;
    // Forms that come out as the same text are kept once, under the first name. A path with a
    // host, text keys and no references gives three, because its last two forms equal the one
    // without host.
    for (PathForm& f : forms)
        if (seen.insert(f.path.str()).second) out.push_back(std::move(f));
    return out;
}

// For each listed association class and namespace, ei gives the links; from them the check works
// out what ai and ri must answer from each end, then asks in each form of the end's path. A
// refused ei, ai, ri or gi becomes a line in `problems` and the check moves on, so one run gathers
// what is wrong in several classes.
AssociationReport checkAssociationEnds(cimom::ObjectManager& om, const std::vector<std::string>& classes) {
    AssociationReport report;
    json& problems = report.problems;
    auto isListed = [&](const std::string& cls) {
        return std::any_of(classes.begin(), classes.end(),
                           [&](const std::string& c) { return cimom::sameName(c, cls); });
    };
    // Whether gi finds an end, asked once per end.
    std::map<std::string, bool> found;
    auto resolves = [&](const cimom::ObjectPath& end) {
        auto [at, fresh] = found.emplace(local(end), false);
        // The entry goes in as false before the request, so an end that gi refuses stays false and
        // is not asked for again either.
        if (fresh) {
            ++report.requests;
            try {
                om.getInstance(end);
                at->second = true;
            } catch (const cimom::CimError&) {
            }
        }
        return at->second;
    };
    for (const cimom::Registration& r : om.registrations()) {
        if (!r.has(cimom::ProviderType::Association) || !isListed(r.className)) continue;
        for (const std::string& ns : r.nameSpaces) {
            const std::string cls = r.className;
            const std::string where = ns + ":" + cls;
            std::vector<cimom::Instance> links;
            ++report.requests;
            try {
                links = om.enumerateInstances({ns, cls});
            } catch (const cimom::CimError& e) {
                problems.push_back("ei " + where + " fails: " + e.what());
                continue;
            }
            // Each end once, in the order the links name them, with the links that name it.
            std::vector<cimom::ObjectPath> ends;
            std::map<std::string, std::vector<size_t>> naming;
            for (size_t l = 0; l < links.size(); ++l)
                for (const cimom::Property& p : links[l].properties()) {
                    if (p.value.type() != cimom::type::ref || p.value.isNull()) continue;
                    std::vector<size_t>& at = naming[local(p.value.asRef())];
                    // An empty list means that no link has named this end yet, so `ends` gets it
                    // once. Links are visited by rising index, so comparing with the last entry is
                    // enough: if both references of link 3 name the same object, its list gains a
                    // single 3.
                    if (at.empty()) ends.push_back(p.value.asRef());
                    if (at.empty() || at.back() != l) at.push_back(l);
                }
            for (const cimom::ObjectPath& end : ends) {
                // Another plug-in's class that no registration here declares: the object manager
                // refuses the request before any plug-in sees it.
                if (!om.findClass(end.className())) continue;
                const std::string endText = local(end);
                std::set<std::string> expectedRefs, expectedOthers;
                // ri must give the links that name this end, ai the other ends of those links. An
                // end that gi does not find is not expected, nor is the end itself: a link between
                // A, B and a dangling C, asked from A, expects only B.
                for (size_t l : naming[endText]) {
                    expectedRefs.insert(local(links[l].path()));
                    for (const cimom::Property& p : links[l].properties())
                        if (p.value.type() == cimom::type::ref && !p.value.isNull() &&
                            local(p.value.asRef()) != endText && resolves(p.value.asRef()))
                            expectedOthers.insert(local(p.value.asRef()));
                }
                const std::string host = links[naming[endText].front()].path().host();
                std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>> first;
                for (const PathForm& f : pathForms(end, host)) {
                    const std::string asked = where + " from " + f.path.str() + " (" + f.name + ")";
                    std::vector<std::string> ai, ri;
                    report.requests += 2;
                    try {
                        ai = texts(om.associators(f.path, cls));
                        ri = texts(om.references(f.path, cls));
                    } catch (const cimom::CimError& e) {
                        problems.push_back("ai/ri " + asked + " fails: " + e.what());
                        continue;
                    }
                    // Only the first form that gets an answer is measured against the links. Later
                    // forms are compared with that answer as lists, so a mere change of order
                    // between two forms is a problem too.
                    if (first) {
                        if (ai != first->first)
                            problems.push_back("ai " + asked + " answers " + listed(ai) + ", not " +
                                               listed(first->first));
                        if (ri != first->second)
                            problems.push_back("ri " + asked + " answers " + listed(ri) + ", not " +
                                               listed(first->second));
                        continue;
                    }
                    first.emplace(ai, ri);
                    // The set comparison below cannot see a duplicate, so [A, B, B] is caught here
                    // by its sizes, 2 against 3; for ri the size test is part of its own
                    // condition.
                    if (asSet(ai).size() != ai.size())
                        problems.push_back("ai " + asked + " names an object twice: " + listed(ai));
                    if (asSet(ai) != expectedOthers)
                        problems.push_back("ai " + asked + " answers " + listed(ai) + ", not the other ends " +
                                           json(expectedOthers).dump());
                    if (asSet(ri) != expectedRefs || ri.size() != expectedRefs.size())
                        problems.push_back("ri " + asked + " answers " + listed(ri) + ", not the links " +
                                           json(expectedRefs).dump());
                }
            }
            for (const cimom::Instance& link : links) {
                if (!cimom::sameName(link.className(), cls)) continue;  // a subclass checks its own
                for (const PathForm& f : pathForms(link.path(), link.path().host())) {
                    ++report.requests;
                    try {
                        if (!(om.getInstance(f.path) == link))
                            problems.push_back("gi " + f.path.str() + " (" + f.name + ") differs from its ei");
                    } catch (const cimom::CimError& e) {
                        problems.push_back("gi " + f.path.str() + " (" + f.name + ") fails: " + e.what());
                    }
                }
            }
        }
    }
    return report;
}

}  // namespace e2e
