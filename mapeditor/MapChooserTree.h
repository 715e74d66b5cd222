#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "MapServerProtocol.h"

// The map chooser's folder tree and its name rules, without widgets: the
// server's folders of maps (or images) listed as they are first expanded,
// the lookup of a typed name and the check of the name to choose.
class MapChooserTree
{
public:
    // Mode bits.
    enum Mode { MustExist = 1, ConfirmOverwrite = 2, Images = 4 };
    // The kind each tree item carries.
    enum Kind { Folder = 1, Item = 2 };

    struct Node
    {
        QByteArray text;
        int kind = Item;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };

    // Lists one folder ("." or "./a/b"); none when the server refused it
    // (the lister shows why) or could not be asked.
    using Lister = std::function<std::optional<QList<MapServerProtocol::ListEntry>>(
        const QByteArray& path)>;
    // Asks "File exists. Overwrite?"; true for Yes.
    using OverwriteQuestion = std::function<bool()>;

    static constexpr char kPlaceholder[] = "Loading...";

    MapChooserTree(int mode, Lister lister);

    int GetMode() const { return m_mode; }
    // The caller's title, or the one of the mode.
    static QByteArray Title(int mode, const QByteArray& given);

    // Empties the tree, makes the root ("Maps" or "Images") and lists the
    // top folder into it. No lister: the root alone.
    void Refresh();
    Node* Root() const { return m_root.get(); }

    // Appends the folder's entries, a placeholder under each new folder;
    // the number of entries.
    int ListFolder(Node& folder);
    // A folder whose first child is the placeholder is listed now; true
    // when that happened.
    bool Expand(Node& folder);

    // The path below the root joined with "/" (the root: empty).
    static QByteArray NameOf(const Node& node);
    // The listing path: "." and "/" with each folder name.
    static QByteArray ListingPath(const Node& folder);

    // The node of a name ("/" runs and leading "/" ignored, case counts);
    // null when the tree holds none (yet).
    Node* FindItem(const QByteArray& name) const;
    // Whether the name may be chosen. With confirm and mode bit 2 an
    // existing item needs a Yes to the question.
    bool Validate(const QByteArray& name, bool confirm, const OverwriteQuestion& ask) const;

private:
    int m_mode;
    Lister m_lister;
    std::unique_ptr<Node> m_root;
};

inline constexpr char kOverwriteQuestion[] = "File exists. Overwrite?";
inline constexpr char kCantConnectToMapServer[] = "Can't connect to map server";
