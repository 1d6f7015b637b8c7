// The caller's identity as the other areas of the stand-in see it.
#pragma once

#include <vector>

#include "winplat/security.h"

namespace wp {

// Whether the calling thread acts as an administrator: its impersonation token when it has one,
// else the process token, whose fact is the machine setting "administrator" (1 yes; anything
// else no). Every area that grants rights by administrator asks this one function.
bool CallerIsAdministrator();

// Whether a self-relative descriptor of `size` bytes keeps its owner, group and lists inside those
// bytes, so that it can be read safely (the lists' entries are checked when it is used).
bool SelfRelativeFits(const void* descriptor, size_t size);

// What a caller with the calling thread's identity may do under a self-relative or absolute
// descriptor: the rights of `desired` (generic rights mapped with `mapping`; MAXIMUM_ALLOWED for
// whatever the descriptor grants). An empty descriptor (null) grants everything. Returns the
// granted rights, or 0 when something asked for is refused.
ACCESS_MASK CallerAccess(const void* descriptor, ACCESS_MASK desired, const GENERIC_MAPPING& mapping);

// The owner of what the calling thread creates: Administrators for an administrator, else the
// machine's interactive user.
const void* CallerOwnerSid();

// The self-relative descriptor of a new file or folder: the list of `explicitSd` when it has one
// (a null list: empty result, open to all), else the entries of `parentSd` the new object inherits
// (files take object-inherit entries, folders container-inherit ones and keep passing both on; a
// CREATOR OWNER entry becomes one for the new owner). Owner: the given one or the caller's. Empty
// when neither gives a list.
std::vector<BYTE> NewObjectDescriptor(const void* explicitSd, const void* parentSd, bool container);

// A stored self-relative descriptor (null: a path never given one, owned by the caller) with the
// `parts` (owner, group, DACL) of `givenSd` put in; a DACL brings its protection flag. Empty with
// *error set when the given descriptor is malformed or names an owner the caller may not assign.
std::vector<BYTE> ReplaceSecurityParts(const void* storedSd, const void* givenSd, SECURITY_INFORMATION parts,
                                       DWORD* error);
// The `parts` of a stored descriptor (null: none) as one self-relative block; a group asked for
// and not kept is answered by the owner.
std::vector<BYTE> SecurityParts(const void* storedSd, SECURITY_INFORMATION parts);

// The descriptor of a file or folder as the host keeps it, for GetSecurityInfo: the owner (the
// process's own account `processUid` as the machine's one user, root as the system, others by
// number), the group, and a protected DACL that grants the owner, the group and everyone what
// their permission bits of `mode` give. One self-relative block.
std::vector<BYTE> HostFileDescriptor(unsigned uid, unsigned gid, unsigned mode, bool folder, unsigned processUid);

// Whether `token` is a live token handle opened with every right of `rights` (TOKEN_QUERY ...).
bool TokenGrants(HANDLE token, ACCESS_MASK rights);

}  // namespace wp
