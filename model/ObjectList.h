#pragma once
// The one list of object pointers used by the map: the sheet's lists, a topic's parts and children, a
// container's attached objects, an undo step's records. It never owns what it points to.
#include "platform/CheckedArray.h"

class CObjectList : public tw::CheckedPtrArray {
public:
    CObjectList() = default;
    CObjectList(const CObjectList&) = default;
    CObjectList& operator=(const CObjectList&) = default;
    ~CObjectList() { SetSize(0); }

    // Index of the last entry equal to p; -1 for null or when absent.
    int32_t Find(const void* p) const;
    // Removes the first entry equal to p; 1 when removed.
    int32_t Remove(const void* p);
    // Appends p unless present; its index, or -1 when it was already there.
    int32_t AddUnique(void* p);
    // Inserts p before index (appends when index is out of range) unless p is null or present.
    void InsertUnique(int32_t index, void* p);
    // Puts p at index, padding with nulls past the end; a displaced non-null entry moves to the end.
    void PutAt(int32_t index, void* p);

    int32_t MoveTowardStart(int32_t index);
    int32_t MoveTowardEnd(int32_t index);
    int32_t MoveToStart(int32_t index);
    int32_t MoveToEnd(int32_t index);
    int32_t Move(int32_t from, int32_t to);

    template <typename T> T* ItemAt(int32_t index) const { return static_cast<T*>(GetAt(index)); }

private:
    // Takes the entry out and inserts it again at to (against the shortened list).
    void Relocate(int32_t from, int32_t to);
};
