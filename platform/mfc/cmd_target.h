// Message maps: a class binds control notifications to its member
// functions with a table, and a window's WM_COMMAND and WM_NOTIFY go through
// the table of its class and then its bases.
//
//   class CMyPage : public CPropertyPage {
//       void OnSearch();
//       void OnListClick(NMHDR*, LRESULT*);
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyPage, CPropertyPage)
//       ON_BN_CLICKED(1015, &CMyPage::OnSearch)
//       ON_NOTIFY(NM_CLICK, 1032, &CMyPage::OnListClick)
//   END_MESSAGE_MAP()
#pragma once

#include "ui/commctrl.h"

class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();
using AfxNotifyHandler = void (CCmdTarget::*)(NMHDR*, LRESULT*);
using AfxMessageHandler = LRESULT (CCmdTarget::*)(WPARAM, LPARAM);

enum class AfxSig {
    End,
    Command,  // void ()
    Notify,   // void (NMHDR*, LRESULT*)
    Message,  // LRESULT (WPARAM, LPARAM)
};

struct AFX_MSGMAP_ENTRY {
    UINT message;  // WM_COMMAND or WM_NOTIFY
    UINT code;
    UINT id;
    AfxSig sig;
    AFX_PMSG command;
    AfxNotifyHandler notify;
    AfxMessageHandler handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*base)();
    const AFX_MSGMAP_ENTRY* entries;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    static const AFX_MSGMAP* GetThisMessageMap();

    // Runs the handler bound to the notification, if any: true when one ran.
    bool OnCmdMsg(UINT message, UINT code, UINT id, NMHDR* header, LRESULT* result);
    // Runs the ON_MESSAGE handler of the message, if any.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

// clang-format off
#define DECLARE_MESSAGE_MAP()                                                        \
public:                                                                              \
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); } \
    static const AFX_MSGMAP* GetThisMessageMap();

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetThisMessageMap()     \
    {                                                   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                               \
    {0, 0, 0, AfxSig::End, nullptr, nullptr, nullptr}};                                 \
    static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                        \
    }

#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, code, id, AfxSig::Command, static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(memberFxn)), \
     nullptr, nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_MESSAGE(message, memberFxn)                                                     \
    {message, 0, 0, AfxSig::Message, nullptr, nullptr,                                        \
     static_cast<AfxMessageHandler>(static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(memberFxn))},
#define ON_NOTIFY(code, id, memberFxn)                                      \
    {WM_NOTIFY, code, id, AfxSig::Notify, nullptr,                                  \
     static_cast<AfxNotifyHandler>(static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(memberFxn)), nullptr},
// clang-format on
