// Security descriptors from their string form: owner, group and a DACL of allow and deny entries.
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "core.h"
#include "strings_internal.h"
#include "winplat/memory.h"
#include "winplat/security.h"

namespace {

// Turns security descriptor text into one self-relative block that the caller owns. The exported
// wide function cuts the text into components with NextComponent and hands each value to a single
// Parser, whose Dacl method calls Ace for each entry and Ace calls Sid for its account. These
// build raw SID and ACL bytes in vectors, which a temporary absolute descriptor points to until it
// is packed into the block. Parser keeps the first error for the whole run, and the exported
// function reports it through SetLastError. The narrow function widens its text and forwards.
struct SidAlias {
  char16_t code[3];
  BYTE authority;
  BYTE count;
  DWORD rids[2];
};
// The two-letter account names of the string form.
constexpr SidAlias kAliases[] = {
    {u"WD", 1, 1, {SECURITY_WORLD_RID, 0}},
    {u"CO", 3, 1, {SECURITY_CREATOR_OWNER_RID, 0}},
    {u"CG", 3, 1, {SECURITY_CREATOR_GROUP_RID, 0}},
    {u"NU", 5, 1, {SECURITY_NETWORK_RID, 0}},
    {u"IU", 5, 1, {SECURITY_INTERACTIVE_RID, 0}},
    {u"SU", 5, 1, {SECURITY_SERVICE_RID, 0}},
    {u"AN", 5, 1, {SECURITY_ANONYMOUS_LOGON_RID, 0}},
    {u"AU", 5, 1, {SECURITY_AUTHENTICATED_USER_RID, 0}},
    {u"SY", 5, 1, {SECURITY_LOCAL_SYSTEM_RID, 0}},
    {u"LS", 5, 1, {SECURITY_LOCAL_SERVICE_RID, 0}},
    {u"NS", 5, 1, {SECURITY_NETWORK_SERVICE_RID, 0}},
    {u"BA", 5, 2, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS}},
    {u"BU", 5, 2, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS}},
    {u"BG", 5, 2, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_GUESTS}},
    {u"PU", 5, 2, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_POWER_USERS}},
};

struct RightCode {
  char16_t code[3];
  ACCESS_MASK mask;
};
// Codes are looked up per table, so WD here is the right to change the DACL, while in kAliases the
// same letters name the world SID.
constexpr RightCode kRights[] = {
    {u"GA", GENERIC_ALL},      {u"GR", GENERIC_READ}, {u"GW", GENERIC_WRITE}, {u"GX", GENERIC_EXECUTE},
    {u"RC", READ_CONTROL},     {u"SD", DELETE},       {u"WD", WRITE_DAC},     {u"WO", WRITE_OWNER},
    {u"RP", 0x0010},           {u"WP", 0x0020},       {u"CC", 0x0001},        {u"DC", 0x0002},
    {u"LC", 0x0004},           {u"SW", 0x0008},       {u"LO", 0x0080},        {u"DT", 0x0040},
    {u"CR", 0x0100},           {u"FA", 0x001F01FF},   {u"FR", 0x00120089},    {u"FW", 0x00120116},
    {u"FX", 0x001200A0},       {u"KA", 0x000F003F},   {u"KR", 0x00020019},    {u"KW", 0x00020006},
    {u"KX", 0x00020019},
};

struct FlagCode {
  char16_t code[3];
  BYTE flag;
};
constexpr FlagCode kAceFlags[] = {
    {u"OI", OBJECT_INHERIT_ACE}, {u"CI", CONTAINER_INHERIT_ACE}, {u"NP", NO_PROPAGATE_INHERIT_ACE},
    {u"IO", INHERIT_ONLY_ACE},   {u"ID", INHERITED_ACE},
};

using Sv = std::u16string_view;

// Looks up each two-letter piece of s in the table; false when a piece is unknown.
template <class Row, size_t N, class Out>
bool PairsFrom(Sv s, const Row (&table)[N], Out* out) {
  if (s.size() % 2) return false;
  for (size_t i = 0; i < s.size(); i += 2) {
    const Row* hit = nullptr;
    for (const Row& r : table)
      if (s.substr(i, 2) == Sv(r.code, 2)) hit = &r;
    if (!hit) return false;
    // The output's size picks the row member: a one-byte output takes flag, a wider one takes
    // mask. For "OICI" the loop ORs in the OI flag, then the CI flag.
    if constexpr (sizeof(*out) == 1)
      *out |= hit->flag;
    else
      *out |= hit->mask;
  }
  return true;
}

// Reads decimal, or hexadecimal after 0x, and gives nullopt for empty text, a foreign character or
// a value above max. A bare "0x" is too short for the prefix test and fails at the x.
std::optional<uint64_t> Number(Sv s, uint64_t max) {
  int base = 10;
  if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char16_t c : s) {
    // 99 marks a character that is no digit in either base, so the one test against base rejects
    // it along with a letter in a decimal number.
    int d = c >= u'0' && c <= u'9' ? c - u'0' : (c >= u'a' && c <= u'f' ? c - u'a' + 10 : (c >= u'A' && c <= u'F' ? c - u'A' + 10 : 99));
    if (d >= base) return std::nullopt;
    v = v * base + d;
    // Testing after each digit also keeps v from wrapping: the largest max used is 48 bits wide,
    // and one more digit adds at most four bits.
    if (v > max) return std::nullopt;
  }
  return v;
}

struct Parser {
  DWORD error = ERROR_SUCCESS;

  // Keeps the first error and drops later ones. It returns false so that a method can record the
  // error and leave in one statement.
  bool Fail(DWORD e) {
    if (error == ERROR_SUCCESS) error = e;
    return false;
  }

  // "S-1-5-32-544" or a two-letter alias, as SID bytes.
  bool Sid(Sv s, std::vector<BYTE>* out) {
    // The fixed part of a SID is 8 bytes: revision, sub-authority count and a 6-byte authority.
    // Each sub-authority then appends 4 bytes.
    out->assign(8, 0);
    (*out)[0] = SID_REVISION;
    // Two characters are taken as an alias only, so an unknown pair ends here with
    // ERROR_NONE_MAPPED and never reaches the numeric form.
    if (s.size() == 2) {
      for (const SidAlias& a : kAliases) {
        if (s != Sv(a.code, 2)) continue;
        (*out)[1] = a.count;
        (*out)[7] = a.authority;
        for (int i = 0; i < a.count; ++i)
          for (int b = 0; b < 4; ++b) out->push_back(static_cast<BYTE>(a.rids[i] >> (8 * b)));
        return true;
      }
      return Fail(ERROR_NONE_MAPPED);
    }
    if (s.size() < 4 || s.substr(0, 4) != u"S-1-") return Fail(ERROR_INVALID_SID);
    s.remove_prefix(4);
    std::vector<Sv> parts;
    // Splits at the dashes; the piece after the last dash is added below. "5-32-544" gives 5, 32
    // and 544: the authority, then two sub-authorities. A doubled dash gives an empty piece, which
    // Number refuses.
    for (size_t dash; (dash = s.find(u'-')) != Sv::npos; s.remove_prefix(dash + 1)) parts.push_back(s.substr(0, dash));
    parts.push_back(s);
    if (parts.size() > 1 + SID_MAX_SUB_AUTHORITIES) return Fail(ERROR_INVALID_SID);
    auto auth = Number(parts[0], 0xFFFFFFFFFFFFull);
    if (!auth) return Fail(ERROR_INVALID_SID);
    // The authority is stored high byte first, so 5 lands in byte 7, whereas sub-authorities are
    // stored low byte first: 544 (0x220) becomes 20 02 00 00.
    for (int b = 0; b < 6; ++b) (*out)[2 + b] = static_cast<BYTE>(*auth >> (8 * (5 - b)));
    (*out)[1] = static_cast<BYTE>(parts.size() - 1);
    for (size_t i = 1; i < parts.size(); ++i) {
      auto rid = Number(parts[i], 0xFFFFFFFFu);
      if (!rid || parts[i].substr(0, 2) == u"0x") return Fail(ERROR_INVALID_SID);
      for (int b = 0; b < 4; ++b) out->push_back(static_cast<BYTE>(*rid >> (8 * b)));
    }
    return true;
  }

  // "(A;flags;rights;;;sid)" without the parentheses, added to the ACL.
  bool Ace(Sv s, std::vector<BYTE>* acl) {
    Sv f[6];
    size_t n = 0;
    // The break counts the last field itself, so "A;;GA;;;WD" ends with n at 6, with the empty
    // fields counted. Fewer fields leave n below 6.
    for (size_t semi; n < 6; ++n) {
      semi = s.find(u';');
      f[n] = s.substr(0, semi);
      if (semi == Sv::npos) {
        ++n;
        break;
      }
      s.remove_prefix(semi + 1);
      if (n == 5) return Fail(ERROR_NOT_SUPPORTED);  // resource attributes
    }
    if (n != 6) return Fail(ERROR_INVALID_PARAMETER);
    BYTE type;
    if (f[0] == u"A") {
      type = ACCESS_ALLOWED_ACE_TYPE;
    } else if (f[0] == u"D") {
      type = ACCESS_DENIED_ACE_TYPE;
    } else if (f[0] == u"OA" || f[0] == u"OD" || f[0] == u"AU" || f[0] == u"AL" || f[0] == u"OU" || f[0] == u"OL" ||
               f[0] == u"ML" || f[0] == u"XA" || f[0] == u"XD") {
      return Fail(ERROR_NOT_SUPPORTED);
    } else {
      return Fail(ERROR_INVALID_PARAMETER);
    }
    BYTE flags = 0;
    if (!PairsFrom(f[1], kAceFlags, &flags)) return Fail(ERROR_INVALID_PARAMETER);
    ACCESS_MASK mask = 0;
    // No code in kRights starts with a digit, so the first character decides between a number and
    // letter pairs. An empty field takes the pair route and gives a mask of 0.
    if (!f[2].empty() && f[2][0] >= u'0' && f[2][0] <= u'9') {
      auto v = Number(f[2], 0xFFFFFFFFu);
      if (!v) return Fail(ERROR_INVALID_PARAMETER);
      mask = static_cast<ACCESS_MASK>(*v);
    } else if (!PairsFrom(f[2], kRights, &mask)) {
      return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!f[3].empty() || !f[4].empty()) return Fail(ERROR_INVALID_PARAMETER);  // object entries only
    std::vector<BYTE> sid;
    if (!Sid(f[5], &sid)) return false;
    size_t used = acl->size();
    // An entry is a 4-byte header, a 4-byte mask and the SID: 20 bytes for WD, 24 for BA.
    size_t need = 8 + sid.size();
    // The ACL header stores its total size in 16 bits. This limit keeps the cast to WORD in Dacl
    // exact, and also keeps the entry count within its WORD.
    if (used + need > 0xFFFC) return Fail(ERROR_INVALID_PARAMETER);
    acl->resize(used + need);
    ACE_HEADER h{type, flags, static_cast<WORD>(need)};
    std::memcpy(acl->data() + used, &h, sizeof h);
    std::memcpy(acl->data() + used + 4, &mask, 4);
    std::memcpy(acl->data() + used + 8, sid.data(), sid.size());
    return true;
  }

  // The value of "D:": flags, then entries. *nullDacl for NO_ACCESS_CONTROL.
  bool Dacl(Sv s, WORD* control, std::vector<BYTE>* acl, bool* nullDacl) {
    // Without a parenthesis open is npos, so the whole value is read as flags and no entries
    // follow.
    size_t open = s.find(u'(');
    Sv flags = s.substr(0, open);
    s = open == Sv::npos ? Sv() : s.substr(open);
    // Flags may come in any order and carry no separator: "PAI" is read as P, then AI.
    while (!flags.empty()) {
      if (flags.substr(0, 17) == u"NO_ACCESS_CONTROL") {
        *nullDacl = true;
        flags.remove_prefix(17);
      } else if (flags[0] == u'P') {
        *control |= SE_DACL_PROTECTED;
        flags.remove_prefix(1);
      } else if (flags.substr(0, 2) == u"AI") {
        *control |= SE_DACL_AUTO_INHERITED;
        flags.remove_prefix(2);
      } else if (flags.substr(0, 2) == u"AR") {
        *control |= SE_DACL_AUTO_INHERIT_REQ;
        flags.remove_prefix(2);
      } else {
        return Fail(ERROR_INVALID_PARAMETER);
      }
    }
    // Holds the place of the ACL header, which is written last, once size and count are known.
    // With no entries this header alone remains: an empty list that grants nobody access, unlike a
    // null DACL, which grants everyone full access.
    acl->assign(sizeof(ACL), 0);
    WORD count = 0;
    while (!s.empty()) {
      size_t close = s.find(u')');
      if (s[0] != u'(' || close == Sv::npos) return Fail(ERROR_INVALID_PARAMETER);
      if (!Ace(s.substr(1, close - 1), acl)) return false;
      ++count;
      s.remove_prefix(close + 1);
    }
    if (*nullDacl && count) return Fail(ERROR_INVALID_PARAMETER);
    ACL head{ACL_REVISION, 0, static_cast<WORD>(acl->size()), count, 0};
    std::memcpy(acl->data(), &head, sizeof head);
    return true;
  }
};

// Where the next "O:", "G:", "D:" or "S:" starts, from pos on.
size_t NextComponent(Sv s, size_t pos) {
  for (size_t i = pos; i + 1 < s.size(); ++i) {
    // Skips whole entries so that nothing inside parentheses is taken for a component start. With
    // an unclosed parenthesis the rest stays in the current component, whose parser then refuses
    // it.
    if (s[i] == u'(') {
      size_t close = s.find(u')', i);
      if (close == Sv::npos) return s.size();
      i = close;
      continue;
    }
    if (s[i + 1] == u':' && (s[i] == u'O' || s[i] == u'G' || s[i] == u'D' || s[i] == u'S')) return i;
  }
  return s.size();
}

}  // namespace

WINPLAT_API BOOL WINAPI ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                                             PSECURITY_DESCRIPTOR* out, PULONG outSize) {
  if (!text || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *out = nullptr;
  if (revision != SDDL_REVISION_1) {
    SetLastError(ERROR_UNKNOWN_REVISION);
    return FALSE;
  }
  Sv s = wp::WView(text);
  Parser p;
  std::vector<BYTE> owner, group, dacl;
  bool hasOwner = false, hasGroup = false, hasDacl = false, nullDacl = false;
  WORD control = 0;
  // The loop below reads a letter and a colon at each position, so the text must begin with a
  // component. Empty text passes and yields a descriptor without owner, group or DACL.
  if (!s.empty() && NextComponent(s, 0) != 0) p.Fail(ERROR_INVALID_PARAMETER);
  for (size_t at = 0; at < s.size() && p.error == ERROR_SUCCESS;) {
    // In "O:BAG:SYD:(A;;GA;;;WD)" the first search starts at 2 and stops at 4, giving the value
    // "BA"; the next stops at 8, giving "SY".
    size_t next = NextComponent(s, at + 2);
    Sv value = s.substr(at + 2, next - at - 2);
    char16_t which = s[at];
    // Components may come in any order, but each at most once.
    bool* seen = which == u'O' ? &hasOwner : which == u'G' ? &hasGroup : which == u'D' ? &hasDacl : nullptr;
    if (!seen) {
      p.Fail(ERROR_NOT_SUPPORTED);  // system ACLs need a privilege nobody here has
    } else if (*seen) {
      p.Fail(ERROR_INVALID_PARAMETER);
    } else {
      *seen = true;
      // The results of these calls can be ignored because a failure stays in p.error, which ends
      // the loop.
      if (which == u'O') p.Sid(value, &owner);
      if (which == u'G') p.Sid(value, &group);
      if (which == u'D') p.Dacl(value, &control, &dacl, &nullDacl);
    }
    at = next;
  }
  if (p.error != ERROR_SUCCESS) {
    SetLastError(p.error);
    return FALSE;
  }
  // This descriptor only points into the owner, group and dacl vectors, so they must stay alive
  // and unchanged until MakeSelfRelativeSD has copied them.
  SECURITY_DESCRIPTOR sd;
  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
  if (hasOwner) SetSecurityDescriptorOwner(&sd, owner.data(), FALSE);
  if (hasGroup) SetSecurityDescriptorGroup(&sd, group.data(), FALSE);
  if (hasDacl) SetSecurityDescriptorDacl(&sd, TRUE, nullDacl ? nullptr : reinterpret_cast<PACL>(dacl.data()), FALSE);
  // Adds the P, AI and AR flags; it must follow InitializeSecurityDescriptor, which resets the
  // control bits.
  sd.Control |= control;
  DWORD len = GetSecurityDescriptorLength(&sd);
  // The caller releases the block with LocalFree.
  void* block = len ? LocalAlloc(LPTR, len) : nullptr;
  if (!block || !MakeSelfRelativeSD(&sd, block, &len)) {
    // The error is read before LocalFree, which could change the last error.
    DWORD err = len ? GetLastError() : ERROR_INVALID_PARAMETER;
    LocalFree(block);
    SetLastError(err);
    return FALSE;
  }
  *out = block;
  if (outSize) *outSize = len;
  return TRUE;
}

WINPLAT_API BOOL WINAPI ConvertStringSecurityDescriptorToSecurityDescriptorA(LPCSTR text, DWORD revision,
                                                                             PSECURITY_DESCRIPTOR* out, PULONG outSize) {
  // Only the text is checked here, since it must be widened first; the wide function checks out
  // and sets the remaining errors.
  if (!text) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string w = wp::WidenAnsi(text);
  return ConvertStringSecurityDescriptorToSecurityDescriptorW(w.c_str(), revision, out, outSize);
}
