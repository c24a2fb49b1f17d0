/*
 * Dispatches a message through a class's own map and then each base map in turn, running the first
 * matching entry and reporting whether one ran.
 */
#include "mfc/cmd_target.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map holds only the end marker and has no base, so every walk stops here.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, AfxSig::End, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP map{nullptr, entries};
    return &map;
}

bool CCmdTarget::OnCmdMsg(UINT message, UINT code, UINT id, NMHDR* header, LRESULT* result)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->entries; e->sig != AfxSig::End; ++e) {
            // Command and Notify entries match only on message, code and id together, and
            // ON_MESSAGE entries are skipped here and left to OnWndMsg.
            if (e->sig == AfxSig::Message || e->message != message || e->code != code || e->id != id) continue;
            if (e->sig == AfxSig::Command) {
                (this->*(e->command))();
            } else {
                (this->*(e->notify))(header, result);
            }
            return true;
        }
    }
    return false;
}

bool CCmdTarget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->entries; e->sig != AfxSig::End; ++e) {
            // Only the message is compared, because ON_MESSAGE entries store zero for code and id.
            if (e->sig != AfxSig::Message || e->message != message) continue;
            *result = (this->*(e->handler))(wParam, lParam);
            return true;
        }
    }
    return false;
}
