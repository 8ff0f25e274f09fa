// Finding what dragged topics would be dropped on: the topic, branch line or relationship line under
// the pointer, with the drop zone the view's mode shows, and what the selection carries along.
#include "sheet/MapSheet.h"

#include "model/BranchLine.h"
#include "model/MapViewServices.h"
#include "model/RelationLine.h"
#include "model/Topic.h"

namespace {

// A tree may hang from a line that ends at it: the question of what is carried stops this deep.
constexpr int32_t kMaxCarryDepth = 64;

} // namespace

bool CMapSheet::IsCarriedBySelection(const CMapObject* object) const
{
    // Each turn passes the question one holder up; a line asks both its ends.
    const auto carried = [](const auto& self, const CMapObject* candidate, int32_t depth) -> bool {
        if (!candidate || depth > kMaxCarryDepth)
            return false;
        switch (candidate->kind) {
        case KIND_RELATION_LINE: {
            const auto* line = static_cast<const CRelationLine*>(candidate);
            return self(self, line->ends[0], depth + 1) || self(self, line->ends[1], depth + 1);
        }
        case KIND_BRANCH_LINE:
            return self(self, static_cast<const CBranchLine*>(candidate)->topic, depth + 1);
        case KIND_TOPIC: {
            const auto* topic = static_cast<const CTopic*>(candidate);
            if (topic->IsSelected() || topic->GetSelectedAncestor())
                return true;
            while (topic->parent)
                topic = topic->parent;
            return self(self, topic->connector, depth + 1);
        }
        default:
            return false;
        }
    };
    return carried(carried, object, 0);
}

void CMapSheet::FindDropTarget(tw::Point p, bool allowLines, bool excludeSelection)
{
    dropTarget = nullptr;
    if (!view)
        return;
    // A topic or branch line in a dragged subtree would take the topics into their own subtree.
    const auto dragged = [&](const CTopic& topic) {
        return excludeSelection && (topic.IsSelected() || topic.GetSelectedAncestor());
    };
    for (int32_t i = topLevel.GetUpperBound(); i >= 0; --i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* root = static_cast<CTopic*>(object);
            if (CTopic* topic = root->TopicAtPoint(p)) {
                if (dragged(*topic))
                    continue;
                // A topic whose style has no zone leaves the mode as it was: no zone, no target.
                view->SetMode(VIEW_DRAG);
                topic->ShowDropZone(p, allowLines);
                if (view->GetViewMode() != VIEW_DRAG)
                    dropTarget = topic;
                return;
            }
            CBranchLine* line = root->BranchLineAtPoint(p);
            if (!line)
                continue;
            if (!allowLines)
                return;
            if (!line->topic || dragged(*line->topic))
                continue;
            view->SetMode(VIEW_DROP_ATTACH);
            dropTarget = line;
            return;
        }
        if (object->kind == KIND_RELATION_LINE && object->HitTest(p)) {
            if (!allowLines)
                return;
            const auto* line = static_cast<const CRelationLine*>(object);
            if (excludeSelection && (line->IsSelected() || (line->ends[0] && line->ends[0]->IsSelected()) ||
                                     (line->ends[1] && line->ends[1]->IsSelected())))
                continue;
            view->SetMode(VIEW_DROP_ATTACH);
            dropTarget = object;
            return;
        }
    }
}
