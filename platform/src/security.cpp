// SIDs, ACLs, security descriptors, tokens and AccessCheck for a machine with one user.
#include "winplat/security.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core.h"
#include "security_internal.h"
#include "winplat/host.h"
#include "winplat/files.h"
#include "winplat/memory.h"
#include "winplat/spooler.h"
#include "winplat/sync.h"

namespace {

// ---- SIDs ----

bool SidOk(const void* p) {
  auto* s = static_cast<const SID*>(p);
  // Reads just the revision and the count. It cannot know how much memory follows, so code with a
  // bounded buffer must compare SidLen with the space left as well.
  return s && s->Revision == SID_REVISION && s->SubAuthorityCount <= SID_MAX_SUB_AUTHORITIES;
}

// Revision, count and a six-byte authority make 8 bytes, followed by 4 per sub-authority:
// S-1-5-32-544 has two and takes 16. The pointer must have passed SidOk.
DWORD SidLen(const void* p) { return 8 + 4 * static_cast<const SID*>(p)->SubAuthorityCount; }

bool SameSid(const void* a, const void* b) {
  // The lengths are compared before the bytes, so memcmp stays within both SIDs. An invalid SID
  // equals nothing, not even itself.
  return SidOk(a) && SidOk(b) && SidLen(a) == SidLen(b) && std::memcmp(a, b, SidLen(a)) == 0;
}

// A well-known SID as bytes: NT authority 5 unless given.
struct KnownSid {
  // Room for the 8-byte head and two sub-authorities, so count in MakeKnown may be at most 2.
  BYTE bytes[16];
};
constexpr KnownSid MakeKnown(BYTE authority, DWORD rid0, int count = 1, DWORD rid1 = 0) {
  KnownSid k{};
  k.bytes[0] = SID_REVISION;
  k.bytes[1] = static_cast<BYTE>(count);
  // The authority is six bytes with the highest first, so a value below 256 goes in the last of
  // them.
  k.bytes[7] = authority;
  DWORD rids[2] = {rid0, rid1};
  // Sub-authorities are stored lowest byte first: 544 (0x220) becomes 20 02 00 00.
  for (int i = 0; i < count; ++i)
    for (int b = 0; b < 4; ++b) k.bytes[8 + 4 * i + b] = static_cast<BYTE>(rids[i] >> (8 * b));
  return k;
}
constexpr KnownSid kEveryone = MakeKnown(1, SECURITY_WORLD_RID);
constexpr KnownSid kAuthenticatedUsers = MakeKnown(5, SECURITY_AUTHENTICATED_USER_RID);
constexpr KnownSid kUsers = MakeKnown(5, SECURITY_BUILTIN_DOMAIN_RID, 2, DOMAIN_ALIAS_RID_USERS);
constexpr KnownSid kAdministrators = MakeKnown(5, SECURITY_BUILTIN_DOMAIN_RID, 2, DOMAIN_ALIAS_RID_ADMINS);
// Stands for whoever creates an object; NewObjectDescriptor replaces it with the new object's
// owner when an entry is inherited.
constexpr KnownSid kCreatorOwner = MakeKnown(3, SECURITY_CREATOR_OWNER_RID);
constexpr KnownSid kLocalSystem = MakeKnown(5, SECURITY_LOCAL_SYSTEM_RID);
// The machine's one interactive user: a placeholder account SID of the stand-in's own.
constexpr KnownSid kInteractiveUser = MakeKnown(5, 21, 2, 1001);

// ---- tokens ----

struct Token : wp::Object {
  // The kind is not specific to tokens, which is why FindToken also checks the object's class.
  Token() : Object(wp::Kind::Other) {}
  bool impersonation = false;  // a thread token; a process token is primary
  // Fixed when the token is issued, so a later change of the machine setting does not reach tokens
  // already handed out.
  bool admin = false;
  // The rights of this handle with generic bits already mapped; calls that use the token test it
  // before acting.
  ACCESS_MASK access = 0;
  // A client token of RevertToPrinterSelf for a thread that ran as the process: putting it back
  // leaves the thread without a token again.
  bool processClient = false;
};

// The token a thread impersonates with; absent while the thread acts as the process. Only the
// identity is kept: each OpenThreadToken hands out its own handle with its own rights.
struct ThreadToken {
  bool present = false;
  bool admin = false;
};
// One per thread, and absent at first: a new thread acts as the process even when the thread that
// started it was impersonating.
thread_local ThreadToken t_thread;

// The process token's fact. Only 1 makes an administrator, so an unexpected setting fails closed.
bool MachineSaysAdministrator() { return wp::MachineSettingInt("administrator", 1) == 1; }

// Each caller belongs to the four listed SIDs, and an administrator to Administrators as well.
// Entries for other accounts, the system account included, match nobody here.
bool Holds(bool admin, const void* sid) {
  for (const KnownSid* k : {&kEveryone, &kAuthenticatedUsers, &kUsers, &kInteractiveUser})
    if (SameSid(k->bytes, sid)) return true;
  return admin && SameSid(kAdministrators.bytes, sid);
}

// Null for an unknown handle as well as for an object that is not a token. The shared pointer
// keeps the token alive while it is used, even if the handle is closed meanwhile.
std::shared_ptr<Token> FindToken(HANDLE h) {
  return std::dynamic_pointer_cast<Token>(wp::LookupHandle(h, wp::Kind::Other));
}

ACCESS_MASK MapTokenAccess(ACCESS_MASK a) {
  // The generic bits and MAXIMUM_ALLOWED are removed and replaced by what they stand for, so
  // access holds only concrete rights. GENERIC_READ, for example, becomes TOKEN_READ, which
  // contains TOKEN_QUERY.
  ACCESS_MASK r = a & ~(GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL | MAXIMUM_ALLOWED);
  if (a & GENERIC_READ) r |= TOKEN_READ;
  if (a & GENERIC_WRITE) r |= STANDARD_RIGHTS_WRITE | TOKEN_ADJUST_PRIVILEGES | TOKEN_ADJUST_GROUPS | TOKEN_ADJUST_DEFAULT;
  if (a & GENERIC_EXECUTE) r |= STANDARD_RIGHTS_EXECUTE | TOKEN_IMPERSONATE;
  if (a & (GENERIC_ALL | MAXIMUM_ALLOWED)) r |= TOKEN_ALL_ACCESS;
  return r;
}

// Makes a new token object for each call, so two handles for the same identity can carry different
// rights.
BOOL IssueToken(bool impersonation, bool admin, DWORD access, PHANDLE out) {
  auto t = std::make_shared<Token>();
  t->impersonation = impersonation;
  t->admin = admin;
  t->access = MapTokenAccess(access);
  *out = wp::NewHandle(std::move(t));
  return TRUE;
}

// ---- ACLs ----

constexpr DWORD kAceHeaderLen = 8;  // ACE_HEADER + mask; the SID follows

// Walks the ACEs; f(ace, header) for each. Returns the bytes in use, or 0 when malformed.
template <class F>
size_t WalkAcl(const ACL* acl, F f) {
  const BYTE* base = reinterpret_cast<const BYTE*>(acl);
  // Entries start right after the ACL header. An ACL without entries therefore returns the
  // header's size, which leaves 0 free to mean malformed.
  size_t off = sizeof(ACL);
  for (WORD i = 0; i < acl->AceCount; ++i) {
    ACE_HEADER h;
    // The header must fit before it is copied, and the whole entry must fit before f sees it. When
    // a later entry is broken, f has already run for the earlier ones, so a caller that acts on
    // entries should have checked the list with AclOk.
    if (off + sizeof h > acl->AclSize) return 0;
    std::memcpy(&h, base + off, sizeof h);
    // A size smaller than the header would keep the walk from getting past the entry.
    if (h.AceSize < sizeof h || off + h.AceSize > acl->AclSize) return 0;
    f(base + off, h);
    off += h.AceSize;
  }
  return off;
}

bool AclOk(const ACL* acl) {
  if (!acl || acl->AclRevision < ACL_REVISION || acl->AclRevision > ACL_REVISION_DS || acl->AclSize < sizeof(ACL))
    return false;
  bool good = true;
  size_t used = WalkAcl(acl, [&](const BYTE* ace, const ACE_HEADER& h) {
    if (h.AceType == ACCESS_ALLOWED_ACE_TYPE || h.AceType == ACCESS_DENIED_ACE_TYPE) {
      // The tests run from left to right: 8 bytes must follow the mask before SidOk may read the
      // SID's head, and the head must be valid before its length is computed. Entries of other
      // types have only their size checked.
      if (h.AceSize < kAceHeaderLen + 8 || !SidOk(ace + kAceHeaderLen) || kAceHeaderLen + SidLen(ace + kAceHeaderLen) > h.AceSize)
        good = false;
    }
  });
  return good && used != 0;
}

// Appends the entry at the end of the list. Evaluate lets earlier entries win, so a caller that
// wants a denial to hold must add it before the entries that allow the same rights.
BOOL AddAce(PACL acl, DWORD revision, BYTE type, DWORD flags, ACCESS_MASK mask, PSID sid) {
  if (!AclOk(acl)) {
    SetLastError(ERROR_INVALID_ACL);
    return FALSE;
  }
  if (!SidOk(sid)) {
    SetLastError(ERROR_INVALID_SID);
    return FALSE;
  }
  if ((revision != ACL_REVISION && revision != ACL_REVISION_DS) || (flags & ~VALID_INHERIT_FLAGS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The ACL does not record its used length, so it is found by walking the entries; AclOk has
  // passed, so the result is not 0.
  size_t used = WalkAcl(acl, [](const BYTE*, const ACE_HEADER&) {});
  DWORD need = kAceHeaderLen + SidLen(sid);
  // AclSize is the list's capacity. With a SID of two sub-authorities an entry takes 8 + 16 = 24
  // bytes, so a 64-byte list holds two (8 + 48 = 56) and refuses a third.
  if (used + need > acl->AclSize) {
    SetLastError(ERROR_ALLOTTED_SPACE_EXCEEDED);
    return FALSE;
  }
  BYTE* at = reinterpret_cast<BYTE*>(acl) + used;
  ACE_HEADER h{type, static_cast<BYTE>(flags), static_cast<WORD>(need)};
  std::memcpy(at, &h, sizeof h);
  // The mask sits between the 4-byte header and the SID at offset 8.
  std::memcpy(at + 4, &mask, 4);
  std::memcpy(at + kAceHeaderLen, sid, SidLen(sid));
  ++acl->AceCount;
  // The revision is only ever raised; adding an entry with an older one leaves the list's as it
  // is.
  if (revision > acl->AclRevision) acl->AclRevision = static_cast<BYTE>(revision);
  return TRUE;
}

// ---- descriptors ----

struct SdView {
  // A copy of the control bits, while the pointers below are borrowed from the descriptor, so a
  // view must not outlive the memory it was read from.
  WORD control = 0;
  const void* owner = nullptr;
  const void* group = nullptr;
  const ACL* sacl = nullptr;  // null also when absent
  const ACL* dacl = nullptr;  // null: no DACL or a null DACL (both grant everything)
};

// Brings both descriptor forms to one view without judging the SIDs and ACLs; SdOk adds those
// checks.
bool ReadSd(PSECURITY_DESCRIPTOR p, SdView* v) {
  auto* abs = static_cast<const SECURITY_DESCRIPTOR*>(p);
  // Revision and control lie at the same place in both forms, so they can be read before the form
  // is known.
  if (!abs || abs->Revision != SECURITY_DESCRIPTOR_REVISION) return false;
  v->control = abs->Control;
  if (abs->Control & SE_SELF_RELATIVE) {
    auto* rel = static_cast<const SECURITY_DESCRIPTOR_RELATIVE*>(p);
    // In the self-relative form the parts are byte offsets from the descriptor's start, and offset
    // 0 means the part is absent.
    auto at = [&](DWORD off) -> const BYTE* { return off ? static_cast<const BYTE*>(p) + off : nullptr; };
    v->owner = at(rel->Owner);
    v->group = at(rel->Group);
    // The present bit decides: without it, whatever offset or pointer is stored is ignored.
    v->sacl = (rel->Control & SE_SACL_PRESENT) ? reinterpret_cast<const ACL*>(at(rel->Sacl)) : nullptr;
    v->dacl = (rel->Control & SE_DACL_PRESENT) ? reinterpret_cast<const ACL*>(at(rel->Dacl)) : nullptr;
  } else {
    v->owner = abs->Owner;
    v->group = abs->Group;
    v->sacl = (abs->Control & SE_SACL_PRESENT) ? abs->Sacl : nullptr;
    v->dacl = (abs->Control & SE_DACL_PRESENT) ? abs->Dacl : nullptr;
  }
  return true;
}

bool SdOk(PSECURITY_DESCRIPTOR p, SdView* v) {
  // A missing part is fine, a broken one is not. No buffer size is known here, so offsets are not
  // held against one; SelfRelativeFits does that for bytes of known length.
  return ReadSd(p, v) && (!v->owner || SidOk(v->owner)) && (!v->group || SidOk(v->group)) &&
         (!v->dacl || AclOk(v->dacl)) && (!v->sacl || AclOk(v->sacl));
}

// The rights a holder of the token's groups gets for `desired` (no generic rights; MAXIMUM_ALLOWED
// asks for all the descriptor gives) in *out; false when any right asked for is refused.
bool Evaluate(const SdView& v, bool admin, ACCESS_MASK desired, const GENERIC_MAPPING& mapping, ACCESS_MASK* out) {
  bool maximum = (desired & MAXIMUM_ALLOWED) != 0;
  ACCESS_MASK want = desired & ~MAXIMUM_ALLOWED;
  ACCESS_MASK granted = 0;
  // Without a list everything asked for is granted. An empty list is different: it has no entry
  // that could grant anything.
  if (!v.dacl) {
    granted = want | (maximum ? (mapping.GenericAll | STANDARD_RIGHTS_ALL) : 0);
  } else {
    // The first entry to mention a right settles it. Allow read followed by deny read leaves read
    // granted; the other way round it is refused. This is why each mask is cut by what the
    // opposite kind has already taken.
    ACCESS_MASK denied = 0;
    // An owner may always read and change the descriptor itself.
    if (v.owner && Holds(admin, v.owner)) granted |= READ_CONTROL | WRITE_DAC;
    WalkAcl(v.dacl, [&](const BYTE* ace, const ACE_HEADER& h) {
      // Inherit-only entries are meant for objects created below this one and do not count for the
      // object itself.
      if ((h.AceFlags & INHERIT_ONLY_ACE) || h.AceSize < kAceHeaderLen + 8) return;
      const BYTE* sid = ace + kAceHeaderLen;
      if (!SidOk(sid) || kAceHeaderLen + SidLen(sid) > h.AceSize || !Holds(admin, sid)) return;
      DWORD mask;
      std::memcpy(&mask, ace + 4, 4);
      // MapGenericMask takes a pointer it may write through, so it gets a copy. Mapping is needed
      // because an entry may hold generic bits, while the request holds concrete ones.
      GENERIC_MAPPING m = mapping;
      MapGenericMask(&mask, &m);
      if (h.AceType == ACCESS_ALLOWED_ACE_TYPE) granted |= mask & ~denied;
      if (h.AceType == ACCESS_DENIED_ACE_TYPE) denied |= mask & ~granted;
    });
  }
  // Each concrete right must be granted, and with MAXIMUM_ALLOWED at least one right must result.
  // Asking for the maximum on an empty list fails for a stranger, but gives the owner READ_CONTROL
  // and WRITE_DAC.
  bool ok = (want & ~granted) == 0 && (!maximum || granted != 0);
  *out = ok ? (maximum ? granted : want) : 0;
  return ok;
}

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays.
DWORD Align4(DWORD n) { return (n + 3) & ~3u; }

// Must count the same parts with the same rounding as WriteSelfRelative, because callers allocate
// exactly this many bytes. An ACL counts with its full AclSize, including room not yet used.
DWORD SelfRelativeSize(const SdView& v) {
  DWORD n = sizeof(SECURITY_DESCRIPTOR_RELATIVE);
  if (v.owner) n += Align4(SidLen(v.owner));
  if (v.group) n += Align4(SidLen(v.group));
  if (v.sacl) n += Align4(v.sacl->AclSize);
  if (v.dacl) n += Align4(v.dacl->AclSize);
  return n;
}

// The buffer must have SelfRelativeSize(v) bytes and must not overlap the parts. Padding between
// parts is not written, so callers pass zeroed memory to get defined bytes there.
void WriteSelfRelative(const SdView& v, BYTE* out) {
  SECURITY_DESCRIPTOR_RELATIVE rel{};
  rel.Revision = SECURITY_DESCRIPTOR_REVISION;
  rel.Control = static_cast<WORD>(v.control | SE_SELF_RELATIVE);
  DWORD off = sizeof rel;
  // Copies one part and returns the offset where it starts, having moved the running offset on to
  // the next multiple of 4.
  auto put = [&](const void* src, DWORD len) {
    std::memcpy(out + off, src, len);
    DWORD at = off;
    off += Align4(len);
    return at;
  };
  if (v.owner) rel.Owner = put(v.owner, SidLen(v.owner));
  if (v.group) rel.Group = put(v.group, SidLen(v.group));
  if (v.sacl) rel.Sacl = put(v.sacl, v.sacl->AclSize);
  if (v.dacl) rel.Dacl = put(v.dacl, v.dacl->AclSize);
  // Written last, since the offsets are known only after the parts have been placed.
  std::memcpy(out, &rel, sizeof rel);
}

// An absolute descriptor that may be changed, or null with the last error set.
SECURITY_DESCRIPTOR* Absolute(PSECURITY_DESCRIPTOR p) {
  auto* sd = static_cast<SECURITY_DESCRIPTOR*>(p);
  if (!sd || sd->Revision != SECURITY_DESCRIPTOR_REVISION) {
    SetLastError(ERROR_INVALID_SECURITY_DESCR);
    return nullptr;
  }
  // The setters store pointers, and a self-relative descriptor has only offsets, so that form is
  // refused.
  if (sd->Control & SE_SELF_RELATIVE) {
    SetLastError(ERROR_BAD_DESCRIPTOR_FORMAT);
    return nullptr;
  }
  return sd;
}

BOOL Fail(DWORD err) {
  SetLastError(err);
  return FALSE;
}

}  // namespace

// ---- SIDs ----

WINPLAT_API BOOL WINAPI AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY auth, BYTE count, DWORD s0, DWORD s1,
                                                 DWORD s2, DWORD s3, DWORD s4, DWORD s5, DWORD s6, DWORD s7,
                                                 PSID* pSid) {
  // Unlike InitializeSid, this takes at least one sub-authority and at most the eight it has
  // parameters for.
  if (!auth || !pSid || count == 0 || count > 8) return Fail(ERROR_INVALID_PARAMETER);
  DWORD subs[8] = {s0, s1, s2, s3, s4, s5, s6, s7};
  // The SID comes from LocalAlloc, so it has to be released with FreeSid, which calls LocalFree.
  auto* sid = static_cast<SID*>(LocalAlloc(LPTR, 8 + 4 * count));
  if (!sid) return FALSE;
  sid->Revision = SID_REVISION;
  sid->SubAuthorityCount = count;
  sid->IdentifierAuthority = *auth;
  // Just the first count values are taken; the remaining arguments are ignored.
  std::memcpy(reinterpret_cast<BYTE*>(sid) + 8, subs, 4 * count);
  *pSid = sid;
  return TRUE;
}

WINPLAT_API PVOID WINAPI FreeSid(PSID pSid) { return LocalFree(pSid); }

WINPLAT_API BOOL WINAPI InitializeSid(PSID Sid, PSID_IDENTIFIER_AUTHORITY auth, BYTE count) {
  if (!Sid || !auth || count > SID_MAX_SUB_AUTHORITIES) return Fail(ERROR_INVALID_PARAMETER);
  auto* s = static_cast<SID*>(Sid);
  s->Revision = SID_REVISION;
  s->SubAuthorityCount = count;
  s->IdentifierAuthority = *auth;
  // Sub-authorities start as zero and are then filled in through GetSidSubAuthority. The caller's
  // buffer must hold 8 + 4 * count bytes.
  std::memset(reinterpret_cast<BYTE*>(Sid) + 8, 0, 4 * count);
  return TRUE;
}

WINPLAT_API BOOL WINAPI IsValidSid(PSID pSid) { return SidOk(pSid) ? TRUE : Fail(ERROR_INVALID_SID); }

WINPLAT_API DWORD WINAPI GetLengthSid(PSID pSid) {
  if (!SidOk(pSid)) {
    SetLastError(ERROR_INVALID_SID);
    return 0;
  }
  return SidLen(pSid);
}

WINPLAT_API BOOL WINAPI EqualSid(PSID pSid1, PSID pSid2) {
  if (!SidOk(pSid1) || !SidOk(pSid2)) return Fail(ERROR_INVALID_SID);
  // Clears the last error, so that a FALSE for two valid but different SIDs can be told from a
  // FALSE for an invalid one.
  SetLastError(NO_ERROR);
  return SameSid(pSid1, pSid2) ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI CopySid(DWORD len, PSID dst, PSID src) {
  if (!SidOk(src)) return Fail(ERROR_INVALID_SID);
  if (!dst || len < SidLen(src)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  // memmove, so the two buffers may overlap.
  std::memmove(dst, src, SidLen(src));
  return TRUE;
}

WINPLAT_API PDWORD WINAPI GetSidSubAuthority(PSID pSid, DWORD n) {
  if (!SidOk(pSid) || n >= static_cast<SID*>(pSid)->SubAuthorityCount) {
    SetLastError(ERROR_INVALID_SID);
    return nullptr;
  }
  // Points into the SID itself, so the caller can write the sub-authority as well as read it. The
  // index starts at 0.
  return reinterpret_cast<PDWORD>(static_cast<BYTE*>(pSid) + 8 + 4 * n);
}

WINPLAT_API UCHAR* WINAPI GetSidSubAuthorityCount(PSID pSid) {
  if (!SidOk(pSid)) {
    SetLastError(ERROR_INVALID_SID);
    return nullptr;
  }
  return &static_cast<SID*>(pSid)->SubAuthorityCount;
}

// ---- ACLs ----

WINPLAT_API BOOL WINAPI InitializeAcl(PACL pAcl, DWORD nAclLength, DWORD dwAclRevision) {
  if (!pAcl) return Fail(ERROR_INVALID_PARAMETER);
  if (nAclLength < sizeof(ACL)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  // The size is stored in 16 bits, so larger lists cannot be expressed.
  if (nAclLength > 0xFFFF || (dwAclRevision != ACL_REVISION && dwAclRevision != ACL_REVISION_DS))
    return Fail(ERROR_INVALID_PARAMETER);
  // Writes the header alone, with no entries. The bytes after it are left as they are, since the
  // count keeps them from being read.
  ACL acl{static_cast<BYTE>(dwAclRevision), 0, static_cast<WORD>(nAclLength), 0, 0};
  std::memcpy(pAcl, &acl, sizeof acl);
  return TRUE;
}

WINPLAT_API BOOL WINAPI IsValidAcl(PACL pAcl) { return AclOk(pAcl) ? TRUE : Fail(ERROR_INVALID_ACL); }

// The four calls below differ only in entry type and in whether inheritance flags can be given;
// the plain forms pass 0, an entry for the object alone.
WINPLAT_API BOOL WINAPI AddAccessAllowedAce(PACL pAcl, DWORD rev, DWORD mask, PSID pSid) {
  return AddAce(pAcl, rev, ACCESS_ALLOWED_ACE_TYPE, 0, mask, pSid);
}
WINPLAT_API BOOL WINAPI AddAccessAllowedAceEx(PACL pAcl, DWORD rev, DWORD flags, DWORD mask, PSID pSid) {
  return AddAce(pAcl, rev, ACCESS_ALLOWED_ACE_TYPE, flags, mask, pSid);
}
WINPLAT_API BOOL WINAPI AddAccessDeniedAce(PACL pAcl, DWORD rev, DWORD mask, PSID pSid) {
  return AddAce(pAcl, rev, ACCESS_DENIED_ACE_TYPE, 0, mask, pSid);
}
WINPLAT_API BOOL WINAPI AddAccessDeniedAceEx(PACL pAcl, DWORD rev, DWORD flags, DWORD mask, PSID pSid) {
  return AddAce(pAcl, rev, ACCESS_DENIED_ACE_TYPE, flags, mask, pSid);
}

WINPLAT_API BOOL WINAPI GetAce(PACL pAcl, DWORD index, LPVOID* pAce) {
  if (!AclOk(pAcl) || !pAce) return Fail(ERROR_INVALID_PARAMETER);
  if (index >= pAcl->AceCount) return Fail(ERROR_INVALID_PARAMETER);
  DWORD i = 0;
  // The index was checked above, so exactly one entry matches. The result points into the list and
  // is good only while the list stays in place.
  WalkAcl(pAcl, [&](const BYTE* ace, const ACE_HEADER&) {
    if (i++ == index) *pAce = const_cast<BYTE*>(ace);
  });
  return TRUE;
}

// ---- descriptors ----

WINPLAT_API BOOL WINAPI InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR p, DWORD dwRevision) {
  if (!p) return Fail(ERROR_INVALID_PARAMETER);
  if (dwRevision != SECURITY_DESCRIPTOR_REVISION) return Fail(ERROR_UNKNOWN_REVISION);
  // The new descriptor is absolute and has no parts; until a DACL is set, an access evaluation of
  // it finds no list and refuses nothing.
  SECURITY_DESCRIPTOR sd{};
  sd.Revision = SECURITY_DESCRIPTOR_REVISION;
  std::memcpy(p, &sd, sizeof sd);
  return TRUE;
}

WINPLAT_API BOOL WINAPI IsValidSecurityDescriptor(PSECURITY_DESCRIPTOR p) {
  SdView v;
  return SdOk(p, &v) ? TRUE : Fail(ERROR_INVALID_SECURITY_DESCR);
}

WINPLAT_API BOOL WINAPI SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR p, BOOL present, PACL dacl, BOOL defaulted) {
  SECURITY_DESCRIPTOR* sd = Absolute(p);
  if (!sd) return FALSE;
  // Both bits are cleared first, so calling with present FALSE removes an earlier list together
  // with its defaulted mark.
  sd->Control &= ~(SE_DACL_PRESENT | SE_DACL_DEFAULTED);
  // The pointer is stored, not the list, so the ACL must live as long as the descriptor uses it.
  // Present with a null list means open to everyone.
  sd->Dacl = present ? dacl : nullptr;
  if (present) sd->Control |= SE_DACL_PRESENT | (defaulted ? SE_DACL_DEFAULTED : 0);
  return TRUE;
}

namespace {
// The member pointer selects the owner or the group field. The SID is not copied and must outlive
// the descriptor; null takes the part out again.
BOOL SetSid(PSECURITY_DESCRIPTOR p, PSID SECURITY_DESCRIPTOR::*field, WORD defaultedFlag, PSID sid, BOOL defaulted) {
  SECURITY_DESCRIPTOR* sd = Absolute(p);
  if (!sd) return FALSE;
  sd->*field = sid;
  sd->Control = static_cast<WORD>((sd->Control & ~defaultedFlag) | (defaulted ? defaultedFlag : 0));
  return TRUE;
}
}  // namespace

WINPLAT_API BOOL WINAPI SetSecurityDescriptorOwner(PSECURITY_DESCRIPTOR p, PSID owner, BOOL defaulted) {
  return SetSid(p, &SECURITY_DESCRIPTOR::Owner, SE_OWNER_DEFAULTED, owner, defaulted);
}

WINPLAT_API BOOL WINAPI SetSecurityDescriptorGroup(PSECURITY_DESCRIPTOR p, PSID group, BOOL defaulted) {
  return SetSid(p, &SECURITY_DESCRIPTOR::Group, SE_GROUP_DEFAULTED, group, defaulted);
}

WINPLAT_API BOOL WINAPI GetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR p, LPBOOL present, PACL* dacl, LPBOOL defaulted) {
  SdView v;
  if (!present || !dacl || !defaulted) return Fail(ERROR_INVALID_PARAMETER);
  // ReadSd suffices for handing out pointers, so the list itself is not validated. When present
  // comes back TRUE with a null list, the object is open to everyone; when FALSE, it has no list.
  if (!ReadSd(p, &v)) return Fail(ERROR_INVALID_SECURITY_DESCR);
  *present = (v.control & SE_DACL_PRESENT) ? TRUE : FALSE;
  *dacl = const_cast<PACL>(v.dacl);
  *defaulted = (v.control & SE_DACL_DEFAULTED) ? TRUE : FALSE;
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetSecurityDescriptorOwner(PSECURITY_DESCRIPTOR p, PSID* owner, LPBOOL defaulted) {
  SdView v;
  if (!owner || !defaulted) return Fail(ERROR_INVALID_PARAMETER);
  if (!ReadSd(p, &v)) return Fail(ERROR_INVALID_SECURITY_DESCR);
  *owner = const_cast<PSID>(v.owner);
  *defaulted = (v.control & SE_OWNER_DEFAULTED) ? TRUE : FALSE;
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetSecurityDescriptorGroup(PSECURITY_DESCRIPTOR p, PSID* group, LPBOOL defaulted) {
  SdView v;
  if (!group || !defaulted) return Fail(ERROR_INVALID_PARAMETER);
  if (!ReadSd(p, &v)) return Fail(ERROR_INVALID_SECURITY_DESCR);
  *group = const_cast<PSID>(v.group);
  *defaulted = (v.control & SE_GROUP_DEFAULTED) ? TRUE : FALSE;
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetSecurityDescriptorControl(PSECURITY_DESCRIPTOR p, PSECURITY_DESCRIPTOR_CONTROL control,
                                                     LPDWORD revision) {
  SdView v;
  if (!control || !revision) return Fail(ERROR_INVALID_PARAMETER);
  if (!ReadSd(p, &v)) return Fail(ERROR_INVALID_SECURITY_DESCR);
  *control = v.control;
  *revision = SECURITY_DESCRIPTOR_REVISION;
  return TRUE;
}

WINPLAT_API BOOL WINAPI SetSecurityDescriptorControl(PSECURITY_DESCRIPTOR p, SECURITY_DESCRIPTOR_CONTROL mask,
                                                     SECURITY_DESCRIPTOR_CONTROL bits) {
  // Only the inheritance bits can be changed here. The present and defaulted bits belong to the
  // calls that set the parts, and the self-relative bit states the memory layout.
  constexpr WORD kSettable = SE_DACL_AUTO_INHERIT_REQ | SE_SACL_AUTO_INHERIT_REQ | SE_DACL_AUTO_INHERITED |
                             SE_SACL_AUTO_INHERITED | SE_DACL_PROTECTED | SE_SACL_PROTECTED;
  SECURITY_DESCRIPTOR* sd = Absolute(p);
  if (!sd) return FALSE;
  if ((mask & ~kSettable) || (bits & ~kSettable)) return Fail(ERROR_INVALID_PARAMETER);
  // The mask names the bits to change and bits their new values: mask SE_DACL_PROTECTED with bits
  // 0 clears that bit and leaves the rest.
  sd->Control = static_cast<WORD>((sd->Control & ~mask) | (bits & mask));
  return TRUE;
}

WINPLAT_API DWORD WINAPI GetSecurityDescriptorLength(PSECURITY_DESCRIPTOR p) {
  SdView v;
  if (!SdOk(p, &v)) {
    SetLastError(ERROR_INVALID_SECURITY_DESCR);
    return 0;
  }
  // The length is that of the self-relative form, also for an absolute descriptor, whose own
  // structure holds just pointers.
  return SelfRelativeSize(v);
}

WINPLAT_API BOOL WINAPI MakeSelfRelativeSD(PSECURITY_DESCRIPTOR abs, PSECURITY_DESCRIPTOR rel, LPDWORD len) {
  SdView v;
  if (!len) return Fail(ERROR_INVALID_PARAMETER);
  if (!SdOk(abs, &v)) return Fail(ERROR_INVALID_SECURITY_DESCR);
  DWORD need = SelfRelativeSize(v);
  // A call with a null or short buffer reports the size needed in *len, so callers can ask first
  // and allocate then.
  if (!rel || *len < need) {
    *len = need;
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  // Assembled apart first: the caller may hand a buffer that overlaps nothing, but an already
  // self-relative source must not be overwritten while it is read.
  std::vector<BYTE> tmp(need);
  WriteSelfRelative(v, tmp.data());
  std::memcpy(rel, tmp.data(), need);
  *len = need;
  return TRUE;
}

// ---- tokens ----

WINPLAT_API BOOL WINAPI OpenProcessToken(HANDLE ProcessHandle, DWORD DesiredAccess, PHANDLE TokenHandle) {
  if (!TokenHandle) return Fail(ERROR_INVALID_PARAMETER);
  *TokenHandle = nullptr;
  // Only the current process's own handle value is accepted, as there is no other process whose
  // identity is known here.
  if (ProcessHandle != GetCurrentProcess()) return Fail(ERROR_INVALID_HANDLE);
  return IssueToken(false, MachineSaysAdministrator(), DesiredAccess, TokenHandle);
}

WINPLAT_API BOOL WINAPI OpenThreadToken(HANDLE ThreadHandle, DWORD DesiredAccess, BOOL, PHANDLE TokenHandle) {
  if (!TokenHandle) return Fail(ERROR_INVALID_PARAMETER);
  *TokenHandle = nullptr;
  if (ThreadHandle != GetCurrentThread()) return Fail(ERROR_INVALID_HANDLE);
  // The usual sign for a caller to fall back on OpenProcessToken.
  if (!t_thread.present) return Fail(ERROR_NO_TOKEN);
  return IssueToken(true, t_thread.admin, DesiredAccess, TokenHandle);
}

WINPLAT_API BOOL WINAPI ImpersonateSelf(SECURITY_IMPERSONATION_LEVEL level) {
  // The level is checked for range but not kept; each level gives the same full impersonation.
  if (level < SecurityAnonymous || level > SecurityDelegation) return Fail(ERROR_INVALID_PARAMETER);
  // The process's own context, even when the thread was impersonating a client.
  t_thread = {true, MachineSaysAdministrator()};
  return TRUE;
}

WINPLAT_API BOOL WINAPI RevertToSelf(void) {
  t_thread = {};
  return TRUE;
}

WINPLAT_API BOOL WINAPI SetThreadToken(PHANDLE Thread, HANDLE Token) {
  if (Thread && *Thread != GetCurrentThread()) return Fail(ERROR_INVALID_HANDLE);
  // A null token ends impersonation, just as RevertToSelf does.
  if (!Token) {
    t_thread = {};
    return TRUE;
  }
  auto t = FindToken(Token);
  if (!t) return Fail(ERROR_INVALID_HANDLE);
  if (!t->impersonation) return Fail(ERROR_BAD_TOKEN_TYPE);
  if (!(t->access & TOKEN_IMPERSONATE)) return Fail(ERROR_ACCESS_DENIED);
  // The identity is copied to the thread, so closing the token's handle afterwards does not end
  // the impersonation.
  t_thread = {true, t->admin};
  return TRUE;
}

WINPLAT_API BOOL WINAPI ImpersonateLoggedOnUser(HANDLE hToken) {
  auto t = FindToken(hToken);
  if (!t) return Fail(ERROR_INVALID_HANDLE);
  // A primary token is duplicated into an impersonation token, an impersonation token used as is.
  ACCESS_MASK need = TOKEN_QUERY | (t->impersonation ? TOKEN_IMPERSONATE : TOKEN_DUPLICATE);
  // Both rights in need must be there, so the masked value is compared with need and not with
  // zero.
  if ((t->access & need) != need) return Fail(ERROR_ACCESS_DENIED);
  t_thread = {true, t->admin};
  return TRUE;
}

WINPLAT_API HANDLE WinplatCreateClientToken(BOOL administrator) {
  HANDLE h = nullptr;
  // An impersonation token with full access, so it passes the checks of SetThreadToken,
  // ImpersonateLoggedOnUser and AccessCheck.
  IssueToken(true, administrator != FALSE, TOKEN_ALL_ACCESS, &h);
  return h;
}

WINPLAT_API BOOL WINAPI GetTokenInformation(HANDLE TokenHandle, TOKEN_INFORMATION_CLASS TokenInformationClass,
                                            LPVOID TokenInformation, DWORD TokenInformationLength,
                                            PDWORD ReturnLength) {
  if (!ReturnLength) return Fail(ERROR_INVALID_PARAMETER);
  auto t = FindToken(TokenHandle);
  if (!t) return Fail(ERROR_INVALID_HANDLE);
  if (!(t->access & TOKEN_QUERY)) return Fail(ERROR_ACCESS_DENIED);
  if (TokenInformationClass != TokenUser) return Fail(ERROR_NOT_SUPPORTED);
  // Administrator or not, the token stands for the machine's one user.
  const DWORD need = sizeof(TOKEN_USER) + SidLen(kInteractiveUser.bytes);
  *ReturnLength = need;
  // The needed size has been stored by now, so a first call with no buffer tells the caller how
  // much to allocate.
  if (!TokenInformation || TokenInformationLength < need) return Fail(ERROR_INSUFFICIENT_BUFFER);
  auto* base = static_cast<BYTE*>(TokenInformation);
  // The SID goes right behind the structure, whose pointer then refers into the caller's own
  // buffer. Copying that buffer elsewhere leaves the pointer aimed at the old place.
  std::memcpy(base + sizeof(TOKEN_USER), kInteractiveUser.bytes, SidLen(kInteractiveUser.bytes));
  TOKEN_USER user{{base + sizeof(TOKEN_USER), 0}};
  std::memcpy(base, &user, sizeof user);
  return TRUE;
}

// The spooler serves a client on the client's thread; it steps out to its own identity (the system
// account, an administrator) and back in.
WINPLAT_API HANDLE WINAPI RevertToPrinterSelf(void) {
  auto t = std::make_shared<Token>();
  t->impersonation = true;
  // The token records who the thread was, not who it becomes, so that ImpersonatePrinterClient can
  // restore it.
  t->admin = t_thread.present ? t_thread.admin : MachineSaysAdministrator();
  t->processClient = !t_thread.present;
  t->access = TOKEN_ALL_ACCESS;
  HANDLE h = wp::NewHandle(std::move(t));
  // The thread changes identity only once the handle exists; on failure it goes on as the client
  // it was.
  if (!h) return nullptr;
  t_thread = {true, true};
  return h;
}

WINPLAT_API BOOL WINAPI ImpersonatePrinterClient(HANDLE hToken) {
  auto t = FindToken(hToken);
  if (!t || !t->impersonation) return Fail(ERROR_INVALID_HANDLE);
  // A thread that had no token gets none back, so OpenThreadToken reports ERROR_NO_TOKEN again as
  // it did before.
  if (t->processClient) t_thread = {};
  else t_thread = {true, t->admin};
  // The handle is used up by this call, so the caller must neither close it nor pass it again.
  wp::CloseObjectHandle(hToken, wp::Kind::Other);
  return TRUE;
}

WINPLAT_API BOOL WINAPI CheckTokenMembership(HANDLE TokenHandle, PSID SidToCheck, PBOOL IsMember) {
  if (!IsMember) return Fail(ERROR_INVALID_PARAMETER);
  if (!SidOk(SidToCheck)) return Fail(ERROR_INVALID_SID);
  bool admin;
  if (TokenHandle) {
    auto t = FindToken(TokenHandle);
    if (!t) return Fail(ERROR_INVALID_HANDLE);
    if (!t->impersonation) return Fail(ERROR_NO_IMPERSONATION_TOKEN);
    if (!(t->access & TOKEN_QUERY)) return Fail(ERROR_ACCESS_DENIED);
    admin = t->admin;
  } else {
    // Without a token the question is about the calling thread: its impersonated identity if it
    // has one, else the process's.
    admin = wp::CallerIsAdministrator();
  }
  *IsMember = Holds(admin, SidToCheck) ? TRUE : FALSE;
  return TRUE;
}

WINPLAT_API void WINAPI MapGenericMask(PDWORD mask, PGENERIC_MAPPING m) {
  if (!mask || !m) return;
  // Concrete rights already in the mask are kept; the generic ones are replaced by their mapping.
  DWORD v = *mask;
  if (v & GENERIC_READ) v |= m->GenericRead;
  if (v & GENERIC_WRITE) v |= m->GenericWrite;
  if (v & GENERIC_EXECUTE) v |= m->GenericExecute;
  if (v & GENERIC_ALL) v |= m->GenericAll;
  *mask = v & ~(GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL);
}

WINPLAT_API BOOL WINAPI AccessCheck(PSECURITY_DESCRIPTOR pSecurityDescriptor, HANDLE ClientToken, DWORD DesiredAccess,
                                    PGENERIC_MAPPING GenericMapping, PPRIVILEGE_SET PrivilegeSet,
                                    LPDWORD PrivilegeSetLength, LPDWORD GrantedAccess, LPBOOL AccessStatus) {
  // No privileges are ever reported, so the set needs room for its header alone.
  constexpr DWORD kPrivilegeHeader = offsetof(PRIVILEGE_SET, Privilege);
  if (!GenericMapping || !PrivilegeSetLength || !GrantedAccess || !AccessStatus) return Fail(ERROR_NOACCESS);
  auto token = FindToken(ClientToken);
  if (!token) return Fail(ERROR_INVALID_HANDLE);
  if (!token->impersonation) return Fail(ERROR_NO_IMPERSONATION_TOKEN);
  if (!(token->access & TOKEN_QUERY)) return Fail(ERROR_ACCESS_DENIED);
  // The caller must run MapGenericMask first, since Evaluate compares concrete rights.
  if (DesiredAccess & (GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL)) return Fail(ERROR_GENERIC_NOT_MAPPED);
  SdView v;
  // Stricter than SdOk alone: a descriptor without an owner or a group cannot be checked here,
  // although it is otherwise valid.
  if (!SdOk(pSecurityDescriptor, &v) || !v.owner || !v.group) return Fail(ERROR_INVALID_SECURITY_DESCR);
  if (!PrivilegeSet || *PrivilegeSetLength < kPrivilegeHeader) {
    *PrivilegeSetLength = kPrivilegeHeader;
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  PrivilegeSet->PrivilegeCount = 0;
  PrivilegeSet->Control = 0;

  ACCESS_MASK granted = 0;
  bool ok = Evaluate(v, token->admin, DesiredAccess, *GenericMapping, &granted);
  *GrantedAccess = granted;
  *AccessStatus = ok ? TRUE : FALSE;
  // A refusal is an answer, not a failure: the call returns TRUE and AccessStatus is FALSE.
  // Callers must look at both.
  if (!ok) SetLastError(ERROR_ACCESS_DENIED);
  return TRUE;
}

namespace wp {

bool SelfRelativeFits(const void* descriptor, size_t size) {
  if (!descriptor || size < sizeof(SECURITY_DESCRIPTOR_RELATIVE)) return false;
  SECURITY_DESCRIPTOR_RELATIVE rel;
  // Copied out, because stored bytes need not be aligned for the structure.
  std::memcpy(&rel, descriptor, sizeof rel);
  if (rel.Revision != SECURITY_DESCRIPTOR_REVISION || !(rel.Control & SE_SELF_RELATIVE)) return false;
  const BYTE* base = static_cast<const BYTE*>(descriptor);
  auto sidFits = [&](DWORD off) {
    if (off == 0) return true;
    // The offset is compared with the size before subtracting, so the difference cannot wrap. At
    // least 8 bytes must remain, as SidOk and SidLen read from the SID's head.
    if (off % 4 || off > size || size - off < 8) return false;
    return SidOk(base + off) && SidLen(base + off) <= size - off;
  };
  auto aclFits = [&](DWORD off, bool present) {
    if (!present || off == 0) return true;
    if (off % 4 || off > size || size - off < sizeof(ACL)) return false;
    ACL acl;
    std::memcpy(&acl, base + off, sizeof acl);
    // Compares just the list's stated size with the space left; the entries inside are for AclOk
    // to check.
    return acl.AclSize <= size - off;
  };
  return sidFits(rel.Owner) && sidFits(rel.Group) && aclFits(rel.Sacl, rel.Control & SE_SACL_PRESENT) &&
         aclFits(rel.Dacl, rel.Control & SE_DACL_PRESENT);
}

// A thread's own token goes before the process's. Without one the machine setting is asked at each
// call, so a change to it takes effect at once.
bool CallerIsAdministrator() { return t_thread.present ? t_thread.admin : MachineSaysAdministrator(); }

ACCESS_MASK CallerAccess(const void* descriptor, ACCESS_MASK desired, const GENERIC_MAPPING& mapping) {
  GENERIC_MAPPING m = mapping;
  // Evaluate expects no generic rights in the request, so they are mapped first.
  MapGenericMask(&desired, &m);
  SdView v;
  // No descriptor means nothing is restricted and all rights asked for are granted, while a
  // malformed one grants none.
  if (!descriptor) v = SdView{};
  else if (!SdOk(const_cast<void*>(descriptor), &v)) return 0;
  ACCESS_MASK granted = 0;
  return Evaluate(v, CallerIsAdministrator(), desired, mapping, &granted) ? granted : 0;
}

namespace {

// One access entry of the given kind, flags, rights and account.
std::vector<BYTE> AceBytes(BYTE type, BYTE flags, DWORD mask, const void* sid) {
  // The SID must be valid, since its length sets the entry's size: 8 + 16 = 24 bytes for a SID
  // with two sub-authorities.
  std::vector<BYTE> ace(kAceHeaderLen + SidLen(sid));
  ACE_HEADER h{type, flags, static_cast<WORD>(ace.size())};
  std::memcpy(ace.data(), &h, sizeof h);
  std::memcpy(ace.data() + 4, &mask, 4);
  std::memcpy(ace.data() + kAceHeaderLen, sid, SidLen(sid));
  return ace;
}

// A list of these entries in their order; empty when it would pass the largest list there can be.
std::vector<BYTE> AclBytes(const std::vector<std::vector<BYTE>>& aces) {
  // An empty input gives a list of just the header, which grants nothing. That differs from the
  // empty vector returned when the list would be too large.
  size_t aclSize = sizeof(ACL);
  for (const auto& ace : aces) aclSize += ace.size();
  if (aclSize > MAX_ACL_SIZE) return {};
  std::vector<BYTE> acl(aclSize);
  ACL header{ACL_REVISION, 0, static_cast<WORD>(aclSize), static_cast<WORD>(aces.size()), 0};
  std::memcpy(acl.data(), &header, sizeof header);
  size_t at = sizeof(ACL);
  for (const auto& ace : aces) {
    std::memcpy(acl.data() + at, ace.data(), ace.size());
    at += ace.size();
  }
  return acl;
}

// A descriptor in its self-relative form, as stored and handed out.
std::vector<BYTE> SelfRelativeBytes(const SdView& sd) {
  std::vector<BYTE> bytes(SelfRelativeSize(sd));
  WriteSelfRelative(sd, bytes.data());
  return bytes;
}

}  // namespace

const void* CallerOwnerSid() {
  // An administrator's objects are owned by the Administrators group, a user's by the user.
  return CallerIsAdministrator() ? kAdministrators.bytes : kInteractiveUser.bytes;
}

std::vector<BYTE> NewObjectDescriptor(const void* explicitSd, const void* parentSd, bool container) {
  SdView given{}, parent{};
  // An explicit descriptor that is not valid is treated as if none had been given.
  const bool hasGiven = explicitSd && SdOk(const_cast<void*>(explicitSd), &given);
  // A parent without a list, or with a null one, has nothing to pass on and counts as no parent.
  const bool hasParent = parentSd && SdOk(const_cast<void*>(parentSd), &parent) && parent.dacl;
  const void* owner = hasGiven && given.owner ? given.owner : CallerOwnerSid();
  std::vector<std::vector<BYTE>> aces;
  auto add = [&](BYTE type, BYTE flags, DWORD mask, const void* sid) { aces.push_back(AceBytes(type, flags, mask, sid)); };
  // Tells "a list with no entries" from "no list". If a parent has a list but no inheritable
  // entries, the object gets an empty list that grants nothing beyond its owner's rights, rather
  // than no descriptor.
  bool listed = false;
  if (hasGiven && (given.control & SE_DACL_PRESENT)) {
    // A given list stands as it is (nothing inherited is added); a null list leaves the object
    // open to everyone, as it would be on Windows.
    if (!given.dacl) return {};
    listed = true;
    WalkAcl(given.dacl, [&](const BYTE* ace, const ACE_HEADER& h) {
      // Only allow and deny entries are carried over, as these are the types whose layout is
      // checked and evaluated here.
      if (h.AceType != ACCESS_ALLOWED_ACE_TYPE && h.AceType != ACCESS_DENIED_ACE_TYPE) return;
      DWORD mask;
      std::memcpy(&mask, ace + 4, 4);
      add(h.AceType, h.AceFlags, mask, ace + kAceHeaderLen);
    });
  } else if (hasParent) {
    listed = true;
    WalkAcl(parent.dacl, [&](const BYTE* ace, const ACE_HEADER& h) {
      if (h.AceType != ACCESS_ALLOWED_ACE_TYPE && h.AceType != ACCESS_DENIED_ACE_TYPE) return;
      const BYTE* sid = ace + kAceHeaderLen;
      if (!SidOk(sid) || kAceHeaderLen + SidLen(sid) > h.AceSize) return;
      DWORD mask;
      std::memcpy(&mask, ace + 4, 4);
      const BYTE inherit = h.AceFlags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
      const bool creator = SameSid(sid, kCreatorOwner.bytes);
      // The creator's entry names the new object's owner.
      const void* effectiveSid = creator ? owner : sid;
      if (!container) {
        // A plain object takes the entries marked for objects. It has nothing below it, so the
        // inheritance flags are dropped.
        if (h.AceFlags & OBJECT_INHERIT_ACE) add(h.AceType, INHERITED_ACE, mask, effectiveSid);
        return;
      }
      // An entry applies to a new container itself only if it is marked for containers. One marked
      // just for objects is still carried along, so that objects created deeper down receive it.
      const bool applies = (h.AceFlags & CONTAINER_INHERIT_ACE) != 0;
      const bool propagates = inherit != 0 && !(h.AceFlags & NO_PROPAGATE_INHERIT_ACE);
      // When the same SID serves the container and its children, one entry does both jobs.
      if (applies && propagates && !creator) {
        add(h.AceType, inherit | INHERITED_ACE, mask, sid);
        return;
      }
      // The creator's entry has to be split: one entry names the actual owner and applies here,
      // the other keeps the creator SID as inherit-only, so each later child resolves it to its
      // own owner. An entry marked no-propagate gives just the first.
      if (applies) add(h.AceType, INHERITED_ACE, mask, effectiveSid);
      if (propagates) add(h.AceType, inherit | INHERIT_ONLY_ACE | INHERITED_ACE, mask, sid);
    });
  }
  if (!listed) return {};
  const std::vector<BYTE> acl = AclBytes(aces);
  if (acl.empty()) return {};
  SdView out{};
  // A given list that refuses inheritance keeps saying so.
  out.control = static_cast<WORD>(SE_DACL_PRESENT | (hasGiven ? given.control & SE_DACL_PROTECTED : 0));
  out.owner = owner;
  // The view borrows the bytes of acl, owner and the input descriptors; all of them live until
  // SelfRelativeBytes has copied them.
  out.dacl = reinterpret_cast<const ACL*>(acl.data());
  return SelfRelativeBytes(out);
}

std::vector<BYTE> ReplaceSecurityParts(const void* storedSd, const void* givenSd, SECURITY_INFORMATION parts,
                                       DWORD* error) {
  SdView stored{}, given{};
  if (!givenSd || !SdOk(const_cast<void*>(givenSd), &given)) {
    *error = ERROR_INVALID_SECURITY_DESCR;
    return {};
  }
  // A stored descriptor that is no longer valid is treated as if there were none, so a new one can
  // still be set over it.
  if (storedSd && !SdOk(const_cast<void*>(storedSd), &stored)) stored = SdView{};
  if (!stored.owner) stored.owner = CallerOwnerSid();  // never given a descriptor: its creator owns it
  // Starting from the stored parts keeps whatever the caller did not ask to replace, a stored SACL
  // included.
  SdView out = stored;
  if (parts & OWNER_SECURITY_INFORMATION) {
    if (!given.owner) {
      *error = ERROR_INVALID_OWNER;
      return {};
    }
    // A user may name only itself as the owner; an administrator any account (as with the
    // restore privilege).
    if (!CallerIsAdministrator() && !SameSid(given.owner, kInteractiveUser.bytes)) {
      *error = ERROR_INVALID_OWNER;
      return {};
    }
    out.owner = given.owner;
  }
  if (parts & GROUP_SECURITY_INFORMATION) out.group = given.group;
  if (parts & DACL_SECURITY_INFORMATION) {
    constexpr WORD kDaclBits = SE_DACL_PRESENT | SE_DACL_DEFAULTED | SE_DACL_PROTECTED | SE_DACL_AUTO_INHERITED;
    // The bits that describe the list travel with it, and the other bits stay as stored. If the
    // given descriptor has no list, the present bit goes too.
    out.control = static_cast<WORD>((stored.control & ~kDaclBits) | (given.control & kDaclBits));
    out.dacl = given.dacl;
  }
  // The flag states how the bytes are laid out, not what they protect; WriteSelfRelative sets it
  // again for the result.
  out.control &= static_cast<WORD>(~SE_SELF_RELATIVE);
  *error = 0;
  return SelfRelativeBytes(out);
}

std::vector<BYTE> SecurityParts(const void* storedSd, SECURITY_INFORMATION parts) {
  SdView stored{};
  if (storedSd && !SdOk(const_cast<void*>(storedSd), &stored)) stored = SdView{};
  SdView out{};
  // Parts that were not asked for stay out of the result, so a caller cannot mistake them for
  // stored values.
  if (parts & OWNER_SECURITY_INFORMATION) out.owner = stored.owner;
  // A path keeps no group of its own: its owner stands as its primary group.
  if (parts & GROUP_SECURITY_INFORMATION) out.group = stored.group ? stored.group : stored.owner;
  if (parts & DACL_SECURITY_INFORMATION) {
    out.control = stored.control & (SE_DACL_PRESENT | SE_DACL_DEFAULTED | SE_DACL_PROTECTED | SE_DACL_AUTO_INHERITED);
    out.dacl = stored.dacl;
  }
  return SelfRelativeBytes(out);
}

std::vector<BYTE> HostFileDescriptor(unsigned uid, unsigned gid, unsigned mode, bool folder, unsigned processUid) {
  // A host account: the process's own is the machine's one user, root the system, any other a
  // SID of its number (the form host accounts commonly take: S-1-22-1-uid, groups S-1-22-2-gid).
  auto account = [&](unsigned id, DWORD kind, BYTE* buffer) -> const void* {
    // The process's own id is tested before 0, so when the process runs as root its files belong
    // to the machine's one user and not to the system.
    if (kind == 1 && id == processUid) return kInteractiveUser.bytes;
    if (kind == 1 && id == 0) return kLocalSystem.bytes;
    // User 1000 becomes S-1-22-1-1000 and group 1000 becomes S-1-22-2-1000, so equal numbers do
    // not clash.
    const KnownSid k = MakeKnown(22, kind, 2, id);
    // The SID is copied to the caller's buffer because k ends with this call, while the returned
    // pointer is used until the descriptor is built.
    std::memcpy(buffer, k.bytes, sizeof k.bytes);
    return buffer;
  };
  BYTE ownerBytes[16], groupBytes[16];
  const void* owner = account(uid, 1, ownerBytes);
  const void* group = account(gid, 2, groupBytes);
  // What three permission bits give: a folder's write bit lets its holder add and remove names.
  auto rights = [folder](unsigned bits) {
    // Only the lowest three bits are looked at, so the mode can be passed shifted but unmasked.
    // For mode 0750 the owner's share is 7, the group's 5 (read and execute) and everyone's 0.
    DWORD r = 0;
    if (bits & 4) r |= FILE_GENERIC_READ;
    if (bits & 2) r |= FILE_GENERIC_WRITE | (folder ? DWORD(FILE_DELETE_CHILD) : 0);
    if (bits & 1) r |= FILE_GENERIC_EXECUTE;
    return r;
  };
  std::vector<std::vector<BYTE>> aces;
  auto add = [&](DWORD mask, const void* sid) {
    // A class without permissions gets no entry; for mode 0750 the list has just the owner's and
    // the group's.
    if (mask) aces.push_back(AceBytes(ACCESS_ALLOWED_ACE_TYPE, 0, mask, sid));
  };
  // The owner may always change the modes, as the holder of WRITE_DAC may change a list.
  add(rights(mode >> 6) | READ_CONTROL | WRITE_DAC | WRITE_OWNER, owner);
  add(rights(mode >> 3), group);
  add(rights(mode), kEveryone.bytes);
  const std::vector<BYTE> acl = AclBytes(aces);
  SdView out{};
  // Protected, because the rights come from the file's mode and not from the folder above.
  out.control = SE_DACL_PRESENT | SE_DACL_PROTECTED;
  out.owner = owner;
  out.group = group;
  out.dacl = reinterpret_cast<const ACL*>(acl.data());
  return SelfRelativeBytes(out);
}

bool TokenGrants(HANDLE token, ACCESS_MASK rights) {
  auto t = FindToken(token);
  // All the rights asked for must be there, not just some. A handle that is not a token grants
  // nothing.
  return t && (t->access & rights) == rights;
}

}  // namespace wp
