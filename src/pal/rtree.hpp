/*
 * An R-tree template that indexes borrowed items by axis-aligned boxes and reports, through a
 * callback, every item whose box overlaps a query box. Insert walks down by least volume growth to
 * the target level and splits a full node quadratically; a split can cascade upward, and a split
 * of the root adds a level. Remove finds one stored occurrence under the overlapping branches,
 * detaches nodes that fall below the minimum fill, inserts their branches again at their own
 * level, and then drops an internal root that has a single child. Nodes and re-insert entries are
 * recycled through per-tree free lists, and only the destructor returns them to the heap. A broken
 * invariant is logged and then aborts the process.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "core/Diagnostics.h"

// Invariant checks stay on in every build: a broken invariant is a programming
// error, and an index that silently loses entries is worse than a stop.
#define PAL_RTREE_ASSERT(cond) ((cond) ? static_cast<void>(0) : ::pal::rtreeAssertFailed(#cond, __LINE__))

namespace pal {

// Has inline linkage because the header can be included in many translation units; [[noreturn]]
// lets the assertion macro sit in expression position.
[[noreturn]] inline void rtreeAssertFailed(char const* condition, int line)
{
    char text[512];
    // snprintf cuts the message to fit the 512-byte buffer, so a very long condition text is
    // truncated rather than overflowing.
    std::snprintf(text, sizeof text, "src/pal/rtree.hpp:%d: assertion failed: %s", line, condition);
    logError(text);
    std::abort();
}

// Two-dimensional R-tree over axis-aligned boxes (quadratic split). Items are
// borrowed values (pointers) that the tree never frees; an item must keep its
// box while stored. Volumes are measured by the circle around a box.
//
// Search visitors may throw: a search changes nothing, so the exception simply
// leaves Search and the tree stays valid.
template <class DATATYPE, class ELEMTYPE, int NUMDIMS, class ELEMTYPEREAL = ELEMTYPE, int TMAXNODES = 8,
          int TMINNODES = TMAXNODES / 2>
class RTree {
    // A branch keeps the item in a union with the child pointer, so an item type with a
    // non-trivial copy would break the implicit copying of Branch that splits and removals depend
    // on.
    static_assert(std::is_trivially_copyable<DATATYPE>::value, "items are stored in a pointer-sized slot");
    // A split shares MAXNODES+1 branches between two nodes and each must reach the minimum, so
    // with 8 and 4 the nine branches become groups of at least 4, such as 4 and 5.
    static_assert(TMINNODES > 0 && TMINNODES <= TMAXNODES / 2, "minimum fill must allow a split");

public:
    enum { MAXNODES = TMAXNODES, MINNODES = TMINNODES };

    // The root starts as an empty leaf, so Search, Remove and Insert always have a level-0 node to
    // work on; pi is the area of the unit circle that RectSphericalVolume scales.
    RTree() : m_root(nullptr), m_unitSphereVolume(static_cast<ELEMTYPEREAL>(3.141593f))
    {
        m_root = AllocNode();
        m_root->m_level = 0;
    }

    virtual ~RTree()
    {
        // Reset puts every node of the tree on the free list, so the two loops that follow delete
        // each node exactly once.
        Reset();
        while (m_freeNodes) {
            // Free nodes are chained through their first child slot.
            Node* next = m_freeNodes->m_branch[0].m_child;
            delete m_freeNodes;
            m_freeNodes = next;
        }
        while (m_freeListNodes) {
            ListNode* next = m_freeListNodes->m_next;
            delete m_freeListNodes;
            m_freeListNodes = next;
        }
    }

    RTree(RTree const&) = delete;
    RTree& operator=(RTree const&) = delete;

    // No check is made that a_min <= a_max, and the same item may be inserted more than once; each
    // Remove then deletes one copy.
    void Insert(const ELEMTYPE a_min[NUMDIMS], const ELEMTYPE a_max[NUMDIMS], const DATATYPE& a_dataId)
    {
        Branch branch;
        for (int axis = 0; axis < NUMDIMS; ++axis) {
            branch.m_rect.m_min[axis] = a_min[axis];
            branch.m_rect.m_max[axis] = a_max[axis];
        }
        branch.m_data = a_dataId;
        // A split of the root changes m_root through this pointer.
        InsertRect(branch, &m_root, 0);
    }

    // Removes one occurrence of the item found under a branch overlapping the
    // box. True when nothing was removed.
    bool Remove(const ELEMTYPE a_min[NUMDIMS], const ELEMTYPE a_max[NUMDIMS], const DATATYPE& a_dataId)
    {
        Rect rect;
        for (int axis = 0; axis < NUMDIMS; ++axis) {
            rect.m_min[axis] = a_min[axis];
            rect.m_max[axis] = a_max[axis];
        }
        // The box only prunes the descent; the item itself is matched by value in the leaf, so a
        // box that does not overlap its stored box will not find it.
        return RemoveRect(&rect, a_dataId, &m_root);
    }

    // Calls the callback for every item whose box overlaps the query box (a
    // shared edge or corner counts); a callback returning false ends the search.
    // Returns the number of items visited, the stopping one included.
    int Search(const ELEMTYPE a_min[NUMDIMS], const ELEMTYPE a_max[NUMDIMS],
               bool (*a_resultCallback)(DATATYPE a_data, void* a_context), void* a_context)
    {
        Rect rect;
        for (int axis = 0; axis < NUMDIMS; ++axis) {
            rect.m_min[axis] = a_min[axis];
            rect.m_max[axis] = a_max[axis];
        }
        // A tree built by these methods always has a root of level 0 or more, so this single check
        // covers the whole recursive search.
        PAL_RTREE_ASSERT(m_root && m_root->m_level >= 0);
        int foundCount = 0;
        Search(m_root, &rect, foundCount, a_resultCallback, a_context);
        return foundCount;
    }

    // The old nodes go to the free list and the new empty root leaf is usually taken from it, so
    // clearing allocates nothing.
    void RemoveAll()
    {
        Reset();
        m_root = AllocNode();
        m_root->m_level = 0;
    }

protected:
    struct Node;

    struct Rect {
        ELEMTYPE m_min[NUMDIMS];
        ELEMTYPE m_max[NUMDIMS];
    };

    // The child in an internal node, the item in a leaf.
    struct Branch {
        Rect m_rect;
        // Which member is valid depends on the node's level: m_child in internal nodes, m_data in
        // leaves.
        union {
            Node* m_child;
            DATATYPE m_data;
        };
    };

    struct Node {
        // Level 0 means leaf; InitNode gives -1, which marks a node not yet placed in the tree.
        bool IsInternalNode() const { return m_level > 0; }
        bool IsLeaf() const { return m_level == 0; }

        // Number of used branches, from 0 up to MAXNODES; the slots beyond it hold stale data.
        int m_count;
        // Height above the leaves; every child of a node has exactly one level less.
        int m_level;
        Branch m_branch[MAXNODES];
    };

    // A detached node whose branches must be inserted again.
    struct ListNode {
        ListNode* m_next;
        Node* m_node;
    };

    // Scratch state of a single split, kept on the stack: m_partition holds each buffered branch's
    // group (-1 while unassigned), and the counts, covers and cover volumes are kept per group.
    struct PartitionVars {
        int m_partition[MAXNODES + 1];
        int m_total;
        int m_minFill;
        int m_taken[MAXNODES + 1];
        int m_count[2];
        Rect m_cover[2];
        ELEMTYPEREAL m_area[2];

        Branch m_branchBuf[MAXNODES + 1];
        int m_branchCount;
        Rect m_coverSplit;
        ELEMTYPEREAL m_coverSplitArea;
    };

    // Freed nodes wait on a free list for reuse: the chain search inserts and
    // removes labels all the time, and a heap allocation per split or
    // detached node would cost more than the tree work itself.
    Node* AllocNode()
    {
        // Reuses the most recently freed node before asking the heap for a new one.
        Node* node = m_freeNodes;
        if (node)
            m_freeNodes = node->m_branch[0].m_child;
        else
            node = new Node;
        // The caller must set the level, because InitNode leaves it at -1.
        InitNode(node);
        return node;
    }

    void FreeNode(Node* a_node)
    {
        PAL_RTREE_ASSERT(a_node);
        // Overwrites the first branch of the freed node, so nothing in it can be read after this.
        a_node->m_branch[0].m_child = m_freeNodes;
        m_freeNodes = a_node;
    }

    void InitNode(Node* a_node)
    {
        a_node->m_count = 0;
        a_node->m_level = -1;
    }

    // Gives the zero box at the origin, which NodeCover reports for an empty node.
    void InitRect(Rect* a_rect)
    {
        for (int index = 0; index < NUMDIMS; ++index) {
            a_rect->m_min[index] = static_cast<ELEMTYPE>(0);
            a_rect->m_max[index] = static_cast<ELEMTYPE>(0);
        }
    }

    ListNode* AllocListNode()
    {
        // Fields are not reset; ReInsert sets both of them.
        ListNode* listNode = m_freeListNodes;
        if (listNode)
            m_freeListNodes = listNode->m_next;
        else
            listNode = new ListNode;
        return listNode;
    }

    void FreeListNode(ListNode* a_listNode)
    {
        a_listNode->m_next = m_freeListNodes;
        m_freeListNodes = a_listNode;
    }

    // Inserts a branch at a_level: 0 for an item, a subtree's height for a
    // subtree taken from a detached node. A root split grows the tree by one level.
    bool InsertRect(Branch const& a_branch, Node** a_root, int a_level)
    {
        PAL_RTREE_ASSERT(a_root);
        // Re-inserting a detached subtree needs a level no higher than the root's, or there would
        // be no node to hang it under.
        PAL_RTREE_ASSERT(a_level >= 0 && a_level <= (*a_root)->m_level);

        Node* newNode = nullptr;
        // No root split means the tree height is unchanged and the root stays the same node.
        if (!InsertRectRec(a_branch, *a_root, &newNode, a_level))
            return false;

        // The old root and its new sibling become the two branches of a new root one level higher,
        // each boxed by its recomputed cover.
        Node* newRoot = AllocNode();
        newRoot->m_level = (*a_root)->m_level + 1;
        Branch branch;
        branch.m_rect = NodeCover(*a_root);
        branch.m_child = *a_root;
        AddBranch(&branch, newRoot, nullptr);
        branch.m_rect = NodeCover(newNode);
        branch.m_child = newNode;
        AddBranch(&branch, newRoot, nullptr);
        *a_root = newRoot;
        return true;
    }

    // True when a_node was split; the sibling then comes back in a_newNode.
    bool InsertRectRec(Branch const& a_branch, Node* a_node, Node** a_newNode, int a_level)
    {
        PAL_RTREE_ASSERT(a_node && a_newNode);
        PAL_RTREE_ASSERT(a_level >= 0 && a_level <= a_node->m_level);

        // Above the target level: pick a child and descend. At the target level the branch is
        // added to this node directly.
        if (a_node->m_level > a_level) {
            Node* otherNode = nullptr;
            Rect rect = a_branch.m_rect;
            int index = PickBranch(&rect, a_node);
            if (!InsertRectRec(a_branch, a_node->m_branch[index].m_child, &otherNode, a_level)) {
                // The child did not split, so its box only needs to grow by the inserted box,
                // which is cheaper than recomputing its cover.
                a_node->m_branch[index].m_rect = CombineRect(&rect, &a_node->m_branch[index].m_rect);
                return false;
            }
            // After a split the child keeps only part of its branches, so its box is recomputed;
            // the sibling is then added here and may split this node in turn.
            a_node->m_branch[index].m_rect = NodeCover(a_node->m_branch[index].m_child);
            Branch branch;
            branch.m_child = otherNode;
            branch.m_rect = NodeCover(otherNode);
            return AddBranch(&branch, a_node, a_newNode);
        }
        Branch branch = a_branch;
        return AddBranch(&branch, a_node, a_newNode);
    }

    // Appends the branch, or splits the full node with it (true, sibling in
    // a_newNode).
    bool AddBranch(Branch* a_branch, Node* a_node, Node** a_newNode)
    {
        PAL_RTREE_ASSERT(a_branch && a_node);
        // Returns false when the branch fits in a free slot and true when the node had to be
        // split.
        if (a_node->m_count < MAXNODES) {
            a_node->m_branch[a_node->m_count] = *a_branch;
            ++a_node->m_count;
            return false;
        }
        // Callers that pass null (root creation, LoadNodes) never add beyond MAXNODES: a group in
        // a split has at most total minus minFill, which is 9-4=5 with the defaults.
        PAL_RTREE_ASSERT(a_newNode);
        SplitNode(a_node, a_branch, a_newNode);
        return true;
    }

    // The last branch moves into the freed slot.
    void DisconnectBranch(Node* a_node, int a_index)
    {
        PAL_RTREE_ASSERT(a_node && (a_index >= 0) && (a_index < MAXNODES));
        PAL_RTREE_ASSERT(a_node->m_count > 0);
        // Branch order is not kept; RemoveRectRec returns right after this call, so the branch
        // moved into a_index is never skipped.
        a_node->m_branch[a_index] = a_node->m_branch[a_node->m_count - 1];
        --a_node->m_count;
    }

    // Least growth of volume; ties go to the smaller volume, then the earlier slot.
    int PickBranch(Rect* a_rect, Node* a_node)
    {
        PAL_RTREE_ASSERT(a_rect && a_node);
        bool firstTime = true;
        ELEMTYPEREAL bestIncr = static_cast<ELEMTYPEREAL>(-1);
        ELEMTYPEREAL bestArea = static_cast<ELEMTYPEREAL>(0);
        int best = 0;
        for (int index = 0; index < a_node->m_count; ++index) {
            Rect* curRect = &a_node->m_branch[index].m_rect;
            ELEMTYPEREAL area = CalcRectVolume(curRect);
            Rect tempRect = CombineRect(a_rect, curRect);
            ELEMTYPEREAL increase = CalcRectVolume(&tempRect) - area;
            // firstTime makes sure the first slot is taken even when the growth is NaN, which
            // compares false against -1.
            if ((increase < bestIncr) || firstTime) {
                best = index;
                bestArea = area;
                bestIncr = increase;
                firstTime = false;
            } else if ((increase == bestIncr) && (area < bestArea)) {
                best = index;
                bestArea = area;
                bestIncr = increase;
            }
        }
        return best;
    }

    Rect CombineRect(Rect const* a_rectA, Rect const* a_rectB)
    {
        PAL_RTREE_ASSERT(a_rectA && a_rectB);
        Rect newRect;
        for (int index = 0; index < NUMDIMS; ++index) {
            // Per axis this takes the smaller minimum and the larger maximum; when a comparison
            // fails (NaN) the value from a_rectB is used.
            newRect.m_min[index] = a_rectA->m_min[index] < a_rectB->m_min[index] ? a_rectA->m_min[index] : a_rectB->m_min[index];
            newRect.m_max[index] = a_rectA->m_max[index] > a_rectB->m_max[index] ? a_rectA->m_max[index] : a_rectB->m_max[index];
        }
        return newRect;
    }

    Rect NodeCover(Node* a_node)
    {
        PAL_RTREE_ASSERT(a_node);
        Rect rect;
        // Returns the zero box for an empty node rather than an inverted one.
        if (a_node->m_count == 0) {
            InitRect(&rect);
            return rect;
        }
        rect = a_node->m_branch[0].m_rect;
        for (int index = 1; index < a_node->m_count; ++index)
            rect = CombineRect(&rect, &a_node->m_branch[index].m_rect);
        return rect;
    }

    bool Overlap(Rect const* a_rectA, Rect const* a_rectB) const
    {
        for (int index = 0; index < NUMDIMS; ++index) {
            // Intervals are closed, so boxes that only share an edge or a corner count as
            // overlapping.
            if (a_rectA->m_min[index] > a_rectB->m_max[index] || a_rectB->m_min[index] > a_rectA->m_max[index])
                return false;
        }
        return true;
    }

    // Area of the circle through the box's corners (not the box area).
    ELEMTYPEREAL RectSphericalVolume(Rect const* a_rect)
    {
        // Example: a 3 by 4 box has half extents 1.5 and 2, squared radius 6.25, and volume
        // 6.25*pi, about 19.63; a point box has volume 0.
        PAL_RTREE_ASSERT(a_rect);
        ELEMTYPEREAL sumOfSquares = static_cast<ELEMTYPEREAL>(0);
        for (int index = 0; index < NUMDIMS; ++index) {
            // The subtraction is done in ELEMTYPEREAL so that an integral ELEMTYPE is not
            // truncated before halving.
            ELEMTYPEREAL halfExtent = (static_cast<ELEMTYPEREAL>(a_rect->m_max[index]) - static_cast<ELEMTYPEREAL>(a_rect->m_min[index])) * 0.5;
            sumOfSquares += halfExtent * halfExtent;
        }
        ELEMTYPEREAL radius = static_cast<ELEMTYPEREAL>(std::sqrt(sumOfSquares));
        return radius * radius * m_unitSphereVolume;
    }

    ELEMTYPEREAL CalcRectVolume(Rect const* a_rect) { return RectSphericalVolume(a_rect); }

    // Quadratic split of a full node and one more branch into two nodes.
    void SplitNode(Node* a_node, Branch* a_branch, Node** a_newNode)
    {
        PAL_RTREE_ASSERT(a_node && a_branch);
        PartitionVars localVars;
        PartitionVars* parVars = &localVars;

        // The level is saved because GetBranches resets a_node to level -1; both halves then get
        // the same level back.
        int level = a_node->m_level;
        GetBranches(a_node, a_branch, parVars);
        ChoosePartition(parVars, MINNODES);

        *a_newNode = AllocNode();
        (*a_newNode)->m_level = a_node->m_level = level;
        LoadNodes(a_node, *a_newNode, parVars);

        // Both halves together must hold every buffered branch, that is the node's MAXNODES plus
        // the new one.
        PAL_RTREE_ASSERT((a_node->m_count + (*a_newNode)->m_count) == parVars->m_total);
    }

    void GetBranches(Node* a_node, Branch* a_branch, PartitionVars* a_parVars)
    {
        PAL_RTREE_ASSERT(a_node && a_branch && a_parVars);
        PAL_RTREE_ASSERT(a_node->m_count == MAXNODES);

        for (int index = 0; index < MAXNODES; ++index)
            a_parVars->m_branchBuf[index] = a_node->m_branch[index];
        a_parVars->m_branchBuf[MAXNODES] = *a_branch;
        a_parVars->m_branchCount = MAXNODES + 1;

        // The cover of all MAXNODES+1 branches; its volume gives PickSeeds a starting value below
        // any pair's waste.
        a_parVars->m_coverSplit = a_parVars->m_branchBuf[0].m_rect;
        for (int index = 1; index < MAXNODES + 1; ++index)
            a_parVars->m_coverSplit = CombineRect(&a_parVars->m_coverSplit, &a_parVars->m_branchBuf[index].m_rect);
        a_parVars->m_coverSplitArea = CalcRectVolume(&a_parVars->m_coverSplit);

        // Empties a_node so LoadNodes can refill it with group 0.
        InitNode(a_node);
    }

    void ChoosePartition(PartitionVars* a_parVars, int a_minFill)
    {
        PAL_RTREE_ASSERT(a_parVars);
        InitParVars(a_parVars, a_parVars->m_branchCount, a_minFill);
        PickSeeds(a_parVars);

        // A group is capped at total minus minFill so the other can still reach minFill; with 9
        // branches and a minimum of 4 the loop runs while both groups hold fewer than 5.
        while (((a_parVars->m_count[0] + a_parVars->m_count[1]) < a_parVars->m_total)
               && (a_parVars->m_count[0] < (a_parVars->m_total - a_parVars->m_minFill))
               && (a_parVars->m_count[1] < (a_parVars->m_total - a_parVars->m_minFill))) {
            ELEMTYPEREAL biggestDiff = static_cast<ELEMTYPEREAL>(-1);
            int chosen = -1;  // the first free rectangle, whose difference may not compare (NaN)
            int betterGroup = 0;
            for (int index = 0; index < a_parVars->m_total; ++index) {
                if (a_parVars->m_taken[index])
                    continue;
                Rect* curRect = &a_parVars->m_branchBuf[index].m_rect;
                Rect rect0 = CombineRect(curRect, &a_parVars->m_cover[0]);
                Rect rect1 = CombineRect(curRect, &a_parVars->m_cover[1]);
                ELEMTYPEREAL growth0 = CalcRectVolume(&rect0) - a_parVars->m_area[0];
                ELEMTYPEREAL growth1 = CalcRectVolume(&rect1) - a_parVars->m_area[1];
                ELEMTYPEREAL diff = growth1 - growth0;
                int group;
                // Zero or positive means group 0 grows no more than group 1, so equal growth goes
                // to group 0.
                if (diff >= 0) {
                    group = 0;
                } else {
                    group = 1;
                    diff = -diff;
                }
                // Picks the free branch whose two growths differ the most, the one with the
                // clearest preference.
                if (chosen < 0 || diff > biggestDiff) {
                    biggestDiff = diff;
                    chosen = index;
                    betterGroup = group;
                } else if ((diff == biggestDiff) && (a_parVars->m_count[group] < a_parVars->m_count[betterGroup])) {
                    chosen = index;
                    betterGroup = group;
                }
            }
            Classify(chosen, betterGroup, a_parVars);
        }

        if ((a_parVars->m_count[0] + a_parVars->m_count[1]) < a_parVars->m_total) {
            // The leftovers go to group 1 when group 0 reached the cap; otherwise group 1 reached
            // it and group 0 takes the rest. Example: counts 5 and 2 of 9 give the last two to
            // group 1, ending at 5 and 4.
            int group = a_parVars->m_count[0] >= a_parVars->m_total - a_parVars->m_minFill ? 1 : 0;
            for (int index = 0; index < a_parVars->m_total; ++index) {
                if (!a_parVars->m_taken[index])
                    Classify(index, group, a_parVars);
            }
        }

        PAL_RTREE_ASSERT((a_parVars->m_count[0] + a_parVars->m_count[1]) == a_parVars->m_total);
        // The capped group holds total minus minFill and the other takes everything else, so both
        // reach minFill.
        PAL_RTREE_ASSERT((a_parVars->m_count[0] >= a_parVars->m_minFill) && (a_parVars->m_count[1] >= a_parVars->m_minFill));
    }

    void LoadNodes(Node* a_nodeA, Node* a_nodeB, PartitionVars* a_parVars)
    {
        PAL_RTREE_ASSERT(a_nodeA && a_nodeB && a_parVars);
        for (int index = 0; index < a_parVars->m_total; ++index) {
            PAL_RTREE_ASSERT(a_parVars->m_partition[index] == 0 || a_parVars->m_partition[index] == 1);
            // Group 0 refills the original node, group 1 the new sibling.
            Node* target = a_parVars->m_partition[index] == 0 ? a_nodeA : a_nodeB;
            AddBranch(&a_parVars->m_branchBuf[index], target, nullptr);
        }
    }

    void InitParVars(PartitionVars* a_parVars, int a_maxRects, int a_minFill)
    {
        PAL_RTREE_ASSERT(a_parVars);
        a_parVars->m_count[0] = a_parVars->m_count[1] = 0;
        a_parVars->m_area[0] = a_parVars->m_area[1] = static_cast<ELEMTYPEREAL>(0);
        a_parVars->m_total = a_maxRects;
        a_parVars->m_minFill = a_minFill;
        // m_cover is not reset here; Classify sets it from the first member of each group.
        for (int index = 0; index < a_maxRects; ++index) {
            a_parVars->m_taken[index] = 0;
            a_parVars->m_partition[index] = -1;
        }
    }

    // The pair that would waste the most volume together opens the two groups.
    void PickSeeds(PartitionVars* a_parVars)
    {
        // Two distinct seeds even when no waste compares (NaN coordinates).
        int seed0 = 0;
        int seed1 = 1;
        // Volumes are computed once per branch instead of once per pair.
        ELEMTYPEREAL area[MAXNODES + 1];
        for (int index = 0; index < a_parVars->m_total; ++index)
            area[index] = CalcRectVolume(&a_parVars->m_branchBuf[index].m_rect);

        // Waste is at least minus one branch's volume, which cannot drop below minus the cover
        // volume, so the first comparable pair always replaces the start value.
        ELEMTYPEREAL worst = -a_parVars->m_coverSplitArea - 1;
        for (int indexA = 0; indexA < a_parVars->m_total - 1; ++indexA) {
            for (int indexB = indexA + 1; indexB < a_parVars->m_total; ++indexB) {
                Rect oneRect = CombineRect(&a_parVars->m_branchBuf[indexA].m_rect, &a_parVars->m_branchBuf[indexB].m_rect);
                ELEMTYPEREAL waste = CalcRectVolume(&oneRect) - area[indexA] - area[indexB];
                if (waste > worst) {
                    worst = waste;
                    seed0 = indexA;
                    seed1 = indexB;
                }
            }
        }
        // The seeds go to different groups, so each group starts with one member.
        Classify(seed0, 0, a_parVars);
        Classify(seed1, 1, a_parVars);
    }

    void Classify(int a_index, int a_group, PartitionVars* a_parVars)
    {
        PAL_RTREE_ASSERT(a_parVars);
        // Every branch is classified only once, either as a seed, in the loop, or among the
        // leftovers.
        PAL_RTREE_ASSERT(!a_parVars->m_taken[a_index]);

        a_parVars->m_partition[a_index] = a_group;
        a_parVars->m_taken[a_index] = 1;

        // The first member sets the group's cover and later members widen it; the cover volume is
        // recomputed each time.
        if (a_parVars->m_count[a_group] == 0)
            a_parVars->m_cover[a_group] = a_parVars->m_branchBuf[a_index].m_rect;
        else
            a_parVars->m_cover[a_group] = CombineRect(&a_parVars->m_branchBuf[a_index].m_rect, &a_parVars->m_cover[a_group]);
        a_parVars->m_area[a_group] = CalcRectVolume(&a_parVars->m_cover[a_group]);
        ++a_parVars->m_count[a_group];
    }

    // True when nothing was removed.
    bool RemoveRect(Rect* a_rect, const DATATYPE& a_id, Node** a_root)
    {
        PAL_RTREE_ASSERT(a_rect && a_root);
        PAL_RTREE_ASSERT(*a_root);

        ListNode* reInsertList = nullptr;
        // When the item is not found, nothing has been detached and the tree is unchanged.
        if (RemoveRectRec(a_rect, a_id, *a_root, &reInsertList))
            return true;

        // Re-insert the branches of the nodes that fell below the minimum fill.
        while (reInsertList) {
            Node* tempNode = reInsertList->m_node;
            for (int index = 0; index < tempNode->m_count; ++index)
                InsertRect(tempNode->m_branch[index], a_root, tempNode->m_level);
            ListNode* remLNode = reInsertList;
            reInsertList = reInsertList->m_next;
            FreeNode(remLNode->m_node);
            FreeListNode(remLNode);
        }

        // The root shrinks when it is internal with a single child.
        if ((*a_root)->m_count == 1 && (*a_root)->IsInternalNode()) {
            Node* tempNode = (*a_root)->m_branch[0].m_child;
            PAL_RTREE_ASSERT(tempNode);
            FreeNode(*a_root);
            *a_root = tempNode;
        }
        return false;
    }

    // True when the item was not found under a_node.
    bool RemoveRectRec(Rect* a_rect, const DATATYPE& a_id, Node* a_node, ListNode** a_listNode)
    {
        PAL_RTREE_ASSERT(a_rect && a_node && a_listNode);
        PAL_RTREE_ASSERT(a_node->m_level >= 0);

        if (a_node->IsInternalNode()) {
            // Children are tried in order and the first that yields the item ends the search, so
            // only one occurrence is removed.
            for (int index = 0; index < a_node->m_count; ++index) {
                if (!Overlap(a_rect, &a_node->m_branch[index].m_rect))
                    continue;
                if (!RemoveRectRec(a_rect, a_id, a_node->m_branch[index].m_child, a_listNode)) {
                    // A child that still meets the minimum keeps its place with a recomputed,
                    // possibly smaller box; otherwise it is detached and queued, and this node may
                    // then be under the minimum in turn, which its parent handles the same way.
                    if (a_node->m_branch[index].m_child->m_count >= MINNODES) {
                        a_node->m_branch[index].m_rect = NodeCover(a_node->m_branch[index].m_child);
                    } else {
                        ReInsert(a_node->m_branch[index].m_child, a_listNode);
                        DisconnectBranch(a_node, index);
                    }
                    return false;
                }
            }
            return true;
        }

        for (int index = 0; index < a_node->m_count; ++index) {
            // Leaves match the item by equality alone; the stored box is not compared.
            if (a_node->m_branch[index].m_data == a_id) {
                DisconnectBranch(a_node, index);
                return false;
            }
        }
        return true;
    }

    // Pushes a detached node onto the front of the re-insert list.
    void ReInsert(Node* a_node, ListNode** a_listNode)
    {
        // Entries are pushed to the front, so the nodes detached last are inserted again first.
        ListNode* newListNode = AllocListNode();
        newListNode->m_node = a_node;
        newListNode->m_next = *a_listNode;
        *a_listNode = newListNode;
    }

    // The hot path: its invariants are checked once, at the root, in Search.
    bool Search(Node* a_node, Rect* a_rect, int& a_foundCount, bool (*a_resultCallback)(DATATYPE a_data, void* a_context),
                void* a_context)
    {
        if (a_node->IsInternalNode()) {
            for (int index = 0; index < a_node->m_count; ++index) {
                if (Overlap(a_rect, &a_node->m_branch[index].m_rect)) {
                    // A stop from the callback travels back up through every recursive call, so no
                    // further branch is visited.
                    if (!Search(a_node->m_branch[index].m_child, a_rect, a_foundCount, a_resultCallback, a_context))
                        return false;
                }
            }
            return true;
        }
        for (int index = 0; index < a_node->m_count; ++index) {
            if (Overlap(a_rect, &a_node->m_branch[index].m_rect)) {
                ++a_foundCount;
                // The item is counted before its callback runs, so the one that stops the search
                // is included in the count.
                if (!a_resultCallback(a_node->m_branch[index].m_data, a_context))
                    return false;
            }
        }
        return true;
    }

    // Every node, the root included, goes to the free list, so m_root is left pointing at a free
    // node until RemoveAll sets a new root.
    void Reset() { RemoveAllRec(m_root); }

    void RemoveAllRec(Node* a_node)
    {
        PAL_RTREE_ASSERT(a_node);
        PAL_RTREE_ASSERT(a_node->m_level >= 0);
        if (a_node->IsInternalNode()) {
            for (int index = 0; index < a_node->m_count; ++index)
                RemoveAllRec(a_node->m_branch[index].m_child);
        }
        // Children are freed before their parent, whose branches are read while walking down.
        FreeNode(a_node);
    }

    // Always a valid node of level 0 or more; it changes when the root splits or shrinks.
    Node* m_root;
    ELEMTYPEREAL m_unitSphereVolume;

private:
    // Chained through each node's first child slot; only the destructor deletes them.
    Node* m_freeNodes = nullptr;
    // Entries return here after each re-insert pass, so later removals do not allocate.
    ListNode* m_freeListNodes = nullptr;

};

}  // namespace pal

#undef PAL_RTREE_ASSERT
