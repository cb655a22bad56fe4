/*
 * Looks up accounts, runs the system's account tools and sets the rights of shared files. The
 * lookups use C library calls that may return static storage, so a result lasts only until the
 * next call of its kind and the functions must not run in several threads at once. createGroup and
 * addToGroup report success only when a new lookup confirms what the tool did. shareWithGroup sets
 * the group, the mode and the access list in that order, and groupAclEntries decodes the same
 * binary list.
 */
#include "platform/os/Group.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace os {

namespace {

QByteArray name8(const QString& s) { return s.toLocal8Bit(); }

// A program of the system's account tools: on the path, or in the folders root's path holds.
QString tool(const QString& name) {
    QString p = QStandardPaths::findExecutable(name);
    if (p.isEmpty()) p = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    return p;
}

bool run(const QString& name, const QStringList& args) {
    const QString program = tool(name);
    if (program.isEmpty()) return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    // Blocks for up to 60 seconds. A tool still running then counts as failed, as does a crash or
    // a nonzero exit code.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// POSIX access lists as the kernel keeps them in the extended attributes "system.posix_acl_access"
// and "system.posix_acl_default": a version, then entries of tag, permissions and id.
constexpr uint32_t kAclVersion = 2;
constexpr uint16_t kUserObj = 0x01, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20;
// Fills the id field of the entries that name no account; only kGroup carries a real id.
constexpr uint32_t kNoId = 0xFFFFFFFFu;

// Low byte first whatever the machine's byte order, as the attribute's format demands: 0x0008 is
// stored as 08 00.
void put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// Owner, owning group, the group and the mask with `perm`; others nothing.
QByteArray groupAcl(gid_t group, uint16_t perm) {
    QByteArray b;
    put32(b, kAclVersion);
    // The kernel accepts the entries only in this order of tags, and a list with a named group
    // must have a mask. The result has 4 + 5 * 8 = 44 bytes.
    const struct {
        uint16_t tag;
        uint32_t id;
    } entries[] = {{kUserObj, kNoId}, {kGroupObj, kNoId}, {kGroup, uint32_t(group)}, {kMask, kNoId}, {kOther, kNoId}};
    for (const auto& e : entries) {
        put16(b, e.tag);
        put16(b, e.tag == kOther ? 0 : perm);
        put32(b, e.id);
    }
    return b;
}

bool setAcl(const QByteArray& path, const char* attribute, const QByteArray& acl) {
    return ::setxattr(path.constData(), attribute, acl.constData(), size_t(acl.size()), 0) == 0;
}

// Three letters as ls shows them: 6 gives rw- and 5 gives r-x.
QString permText(uint16_t p) {
    const char t[] = {p & 4 ? 'r' : '-', p & 2 ? 'w' : '-', p & 1 ? 'x' : '-', 0};
    return QString::fromLatin1(t);
}

}  // namespace

std::optional<gid_t> groupId(const QString& group) {
    // The parameter hides the struct of the same name, hence the qualified ::group.
    if (const ::group* g = ::getgrnam(name8(group).constData())) return g->gr_gid;
    return std::nullopt;
}

bool userExists(const QString& user) { return ::getpwnam(name8(user).constData()) != nullptr; }

bool isMember(const QString& user, const QString& group) {
    const passwd* u = ::getpwnam(name8(user).constData());
    const ::group* g = ::getgrnam(name8(group).constData());
    if (!u || !g) return false;
    // The primary group stands in the account's own entry and is usually not repeated in the
    // group's member list, so it is compared separately.
    if (u->pw_gid == g->gr_gid) return true;
    for (char** m = g->gr_mem; m && *m; ++m)
        if (user == QString::fromLocal8Bit(*m)) return true;
    return false;
}

QString currentUser() {
    // The effective id decides which rights the process has. An account without an entry is given
    // as its number.
    const passwd* u = ::getpwuid(::geteuid());
    return u ? QString::fromLocal8Bit(u->pw_name) : QString::number(::geteuid());
}

QStringList ordinaryUsers() {
    // A limit the file does not set keeps its default, and the last line wins when one is
    // repeated. Both ends belong to the range.
    uint min = 1000, max = 60000;
    QFile defs(QStringLiteral("/etc/login.defs"));
    if (defs.open(QIODevice::ReadOnly)) {
        static const QRegularExpression line(QStringLiteral(R"(^\s*(UID_MIN|UID_MAX)\s+(\d+))"));
        for (const QByteArray& raw : defs.readAll().split('\n')) {
            const auto m = line.match(QString::fromLocal8Bit(raw));
            if (!m.hasMatch()) continue;
            (m.captured(1) == QLatin1String("UID_MIN") ? min : max) = m.captured(2).toUInt();
        }
    }
    QStringList users;
    ::setpwent();
    while (const passwd* u = ::getpwent())
        if (u->pw_uid >= min && u->pw_uid <= max) users << QString::fromLocal8Bit(u->pw_name);
    ::endpwent();
    users.sort();
    // The same name can come from more than one account source, such as the local file and a
    // directory service.
    users.removeDuplicates();
    return users;
}

bool createGroup(const QString& group) { return run(QStringLiteral("groupadd"), {group}) && groupId(group); }

bool addToGroup(const QString& user, const QString& group) {
    // Without -a, usermod would replace the user's other supplementary groups with this one.
    return run(QStringLiteral("usermod"), {QStringLiteral("-a"), QStringLiteral("-G"), group, user}) &&
           isMember(user, group);
}

bool validAccountName(const QString& name) {
    static const QRegularExpression valid(QStringLiteral(R"(^[a-z_][a-z0-9_-]{0,31}$)"));
    return valid.match(name).hasMatch();
}

bool shareWithGroup(const QString& path, gid_t group, bool writable) {
    const QByteArray p = QFile::encodeName(path);
    struct stat s {};
    if (::lstat(p.constData(), &s) != 0) return false;
    // Only the group of the link itself changes; its target keeps its group and rights.
    if (S_ISLNK(s.st_mode)) return ::lchown(p.constData(), uid_t(-1), group) == 0;
    // uid_t(-1) keeps the owner. The group goes first because chown can clear the set-ID bits of a
    // file.
    if (::chown(p.constData(), uid_t(-1), group) != 0) return false;
    const bool folder = S_ISDIR(s.st_mode);
    if (!writable) {
        // The group reads it, and enters or runs what its owner may: whatever umask made it.
        mode_t m = (s.st_mode & 07777) | S_IRGRP;
        // A folder 0700 becomes 2750, a program 0700 becomes 0750 and a plain file 0600 becomes
        // 0640.
        if (folder || (s.st_mode & S_IXUSR)) m |= S_IXGRP;
        if (folder) m |= S_ISGID;
        return m == (s.st_mode & 07777) || ::chmod(p.constData(), m) == 0;
    }
    // The mode comes before the list: once a list has a mask, the group bits of chmod change the
    // mask and not the owning group's entry.
    if (::chmod(p.constData(), folder ? (S_ISGID | 0770) : 0660) != 0) return false;
    const uint16_t perm = folder ? 7 : 6;
    if (!setAcl(p, "system.posix_acl_access", groupAcl(group, perm))) return false;
    // What is made in the folder later: files get rw (the mask follows the creator's mode), folders rwx.
    return !folder || setAcl(p, "system.posix_acl_default", groupAcl(group, 7));
}

QStringList groupAclEntries(const QString& path, bool defaults) {
    const QByteArray p = QFile::encodeName(path);
    const char* attribute = defaults ? "system.posix_acl_default" : "system.posix_acl_access";
    QByteArray b(1024, 0);
    const ssize_t n = ::getxattr(p.constData(), attribute, b.data(), size_t(b.size()));
    // The buffer holds the version and 127 entries. A missing list gives -1 and so an empty
    // result.
    if (n < 4) return {};
    QStringList entries;
    const auto* d = reinterpret_cast<const uint8_t*>(b.constData());
    // Past the 4-byte version come entries of 8 bytes: tag at 0, permissions at 2, id at 4. The 44
    // bytes of groupAcl make five rounds, of which only the kGroup one yields a text.
    for (ssize_t i = 4; i + 8 <= n; i += 8) {
        const uint16_t tag = uint16_t(d[i] | d[i + 1] << 8), perm = uint16_t(d[i + 2] | d[i + 3] << 8);
        const uint32_t id =
            uint32_t(d[i + 4]) | uint32_t(d[i + 5]) << 8 | uint32_t(d[i + 6]) << 16 | uint32_t(d[i + 7]) << 24;
        if (tag != kGroup) continue;
        const ::group* g = ::getgrgid(gid_t(id));
        entries << QStringLiteral("group:%1:%2")
                       .arg(g ? QString::fromLocal8Bit(g->gr_name) : QString::number(id), permText(perm));
    }
    return entries;
}

}  // namespace os
