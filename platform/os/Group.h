#pragma once
// The group of users an installation for every user of the computer is shared with: the accounts
// of the computer, the group and its members, and the rights of the files the group shares.
//
// A shared folder belongs to the group, is set-group-ID (what is made in it belongs to the group
// too) and carries a default access list that gives the group the file's owner rights. The list
// matters for the database engine: it gives its lock files and databases the mode 0660 whatever
// the umask, but when root runs it, it hands them to the engine's own account ("firebird") and
// so takes them from the group; the list keeps them the group's.
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

namespace os {

std::optional<gid_t> groupId(const QString& group);
bool userExists(const QString& user);
// The user's own group or one of his supplementary groups.
bool isMember(const QString& user, const QString& group);
// The name of the account this process runs as.
QString currentUser();
// The ordinary accounts of the computer: user ids from UID_MIN to UID_MAX of /etc/login.defs
// (1000 to 60000 without it), by name.
QStringList ordinaryUsers();

// groupadd / usermod -a -G (root only); false when the command failed.
bool createGroup(const QString& group);
bool addToGroup(const QString& user, const QString& group);

// A valid name of a group or account: a lower-case letter or '_', then letters, digits, '_' or
// '-', at most 32 characters.
bool validAccountName(const QString& name);

// Gives a path to the group, links left alone. `writable`: the group may write it (folder 2770,
// file 0660, each with the access list); otherwise it may read it (folders set-group-ID and open to
// the group, files readable and runnable where the owner may run them; its programs stay the
// owner's to change). False when a right could not be set.
bool shareWithGroup(const QString& path, gid_t group, bool writable);
// The group's entries of a file's access list (and, for a folder, of its default list); empty
// when it has none. For the tests.
QStringList groupAclEntries(const QString& path, bool defaults);

}  // namespace os
