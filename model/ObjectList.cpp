/*
 * Edits a list of borrowed pointers in which null entries serve as empty slots. The insert calls
 * look a pointer up first, so they don't add a non-null one twice. The move calls check their
 * indexes and then share Relocate, which takes the entry out and inserts it again.
 */
#include "model/ObjectList.h"

int32_t CObjectList::Find(const void* p) const
{
    return FindLast(p);
}

int32_t CObjectList::Remove(const void* p)
{
    if (!p)
        return 0;
    for (int32_t i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == p) {
            RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

int32_t CObjectList::AddUnique(void* p)
{
    // Find never reports a null pointer, so null is appended like any other value.
    if (Find(p) >= 0)
        return -1;
    return Add(p);
}

void CObjectList::InsertUnique(int32_t index, void* p)
{
    if (!p || Find(p) >= 0)
        return;
    if (index < 0 || index >= GetSize())
        Add(p);
    else
        InsertAt(index, p);
}

void CObjectList::PutAt(int32_t index, void* p)
{
    if (!p || Find(p) >= 0)
        return;
    const int32_t size = GetSize();
    if (index < 0 || index == size) {
        Add(p);
    } else if (index < size) {
        // The occupant is appended before its slot is overwritten: PutAt(1, X) on A, B, C gives A,
        // X, C, B. A null occupant is simply replaced and the list does not grow.
        void* occupant = GetAt(index);
        if (occupant)
            Add(occupant);
        SetAt(index, p);
    } else {
        // With 2 entries and index 5, three nulls fill 2 to 4 and p lands at 5.
        for (int32_t i = size; i < index; ++i)
            Add(nullptr);
        Add(p);
    }
}

void CObjectList::Relocate(int32_t from, int32_t to)
{
    void* entry = GetAt(from);
    if (!entry)
        return;
    // Removal must come first, since InsertUnique refuses a pointer that is still listed. Moving 0
    // to 2 in A, B, C leaves B, C; index 2 is then past the end, so A is appended.
    RemoveAt(from);
    InsertUnique(to, entry);
}

int32_t CObjectList::MoveTowardStart(int32_t index)
{
    if (index < 1 || index >= GetSize())
        return 0;
    Relocate(index, index - 1);
    return 1;
}

int32_t CObjectList::MoveTowardEnd(int32_t index)
{
    if (index < 0 || index + 1 >= GetSize())
        return 0;
    Relocate(index, index + 1);
    return 1;
}

int32_t CObjectList::MoveToStart(int32_t index)
{
    if (index < 1 || index >= GetSize())
        return 0;
    Relocate(index, 0);
    return 1;
}

int32_t CObjectList::MoveToEnd(int32_t index)
{
    if (index < 0 || index >= GetSize())
        return 0;
    Relocate(index, GetSize() - 1);
    return 1;
}

int32_t CObjectList::Move(int32_t from, int32_t to)
{
    if (from < 0 || from >= GetSize() || to < 0 || to >= GetSize() || from == to)
        return 0;
    Relocate(from, to);
    return 1;
}
