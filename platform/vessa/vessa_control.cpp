/*
 * Keeps one script and one call journal for the whole process behind one mutex. Every accessor
 * copies under the lock, so a caller gets a snapshot that later SetScript, RecordCall or Reset
 * calls leave unchanged.
 */
#include "vessa/vessa_control.h"

#include <mutex>

namespace winsim::vessa {
namespace {

std::mutex g_mutex;

Script& TheScript()
{
    static Script script;
    return script;
}

std::vector<Call>& TheJournal()
{
    static std::vector<Call> journal;
    return journal;
}

}  // namespace

void SetScript(const Script& script)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    TheScript() = script;
}

Script CurrentScript()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    return TheScript();
}

void RecordCall(const Call& call)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    TheJournal().push_back(call);
}

std::vector<Call> Journal()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    return TheJournal();
}

void Reset()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    TheScript() = Script{};
    TheJournal().clear();
}

}  // namespace winsim::vessa
