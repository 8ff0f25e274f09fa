#include "ui/ClipartItem.h"

#include "shapes/NodeShape.h"

CClipartItem::CClipartItem(const QString& filePath) : path(filePath) {}

CClipartItem::~CClipartItem() = default;

CNodeShape* CClipartItem::GetPrototypeShape() const
{
    if (kind != KIND_NODE_SHAPE)
        return nullptr;
    return dynamic_cast<CNodeShape*>(displayObject.get());
}
