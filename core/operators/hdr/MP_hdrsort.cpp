// The sorts of the detail operators: int keys ascending, with one or four
// carried arrays that follow every exchange.

#include "core/operators/hdr/MP_hdrdetail.h"

#include <utility>

namespace hdrsort {

struct Carried {
    int *a[4] = {};
    void swap(int *keys, int i, int j) const
    {
        std::swap(keys[i], keys[j]);
        for (int *c : a)
            if (c)
                std::swap(c[i], c[j]);
    }
    void move(int *keys, int to, int from) const
    {
        keys[to] = keys[from];
        for (int *c : a)
            if (c)
                c[to] = c[from];
    }
};

// Straight insertion over [first, end): an entry moves left past strictly
// greater keys only, so equal keys keep their order.
void insertion(int *keys, const Carried &c, int first, int end)
{
    for (int i = first + 1; i < end; ++i) {
        int hold[4] = {};
        const int key = keys[i];
        for (int k = 0; k < 4; ++k)
            if (c.a[k])
                hold[k] = c.a[k][i];
        int j = i - 1;
        while (j >= first && keys[j] > key) {
            c.move(keys, j + 1, j);
            --j;
        }
        keys[j + 1] = key;
        for (int k = 0; k < 4; ++k)
            if (c.a[k])
                c.a[k][j + 1] = hold[k];
    }
}

// Partition of [first, last] around the middle key; returns the crossing
// (i, j): [first, j] and [i, last] remain.
std::pair<int, int> middlePartition(int *keys, const Carried &c, int first, int last)
{
    const int pivot = keys[first + (last - first) / 2];
    int i = first, j = last;
    while (i <= j) {
        while (keys[i] < pivot)
            ++i;
        while (keys[j] > pivot)
            --j;
        if (i <= j) {
            c.swap(keys, i, j);
            ++i;
            --j;
        }
    }
    return {i, j};
}

void quickInsertion(int *keys, const Carried &c, int first, int last)
{
    while (last - first > 15) {
        const auto [i, j] = middlePartition(keys, c, first, last);
        quickInsertion(keys, c, first, j);
        first = i;
    }
    insertion(keys, c, first, last + 1);
}

void quickMiddle(int *keys, const Carried &c, int first, int last)
{
    while (first < last) {
        const auto [i, j] = middlePartition(keys, c, first, last);
        quickMiddle(keys, c, first, j);
        first = i;
    }
}

// Partition around the first key: scan up for a greater key, down for one
// not greater, exchange; the pivot goes to the crossing, whose index is
// returned.
int firstPartition(int *keys, const Carried &c, int first, int last)
{
    const int pivot = keys[first];
    int i = first + 1, j = last;
    for (;;) {
        while (i <= j && keys[i] <= pivot)
            ++i;
        while (keys[j] > pivot)
            --j;
        if (i >= j)
            break;
        c.swap(keys, i, j);
    }
    c.swap(keys, first, j);
    return j;
}

void quickFirst(int *keys, const Carried &c, int first, int last)
{
    while (first < last) {
        const int p = firstPartition(keys, c, first, last);
        quickFirst(keys, c, first, p - 1);
        first = p + 1;
    }
}

} // namespace hdrsort

using hdrsort::Carried;

void MP_insertionSort(int *keys, int *carried, int first, int end) { hdrsort::insertion(keys, Carried{{carried}}, first, end); }
void MP_insertionSortRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int end)
{
    hdrsort::insertion(keys, Carried{{c1, c2, c3, c4}}, first, end);
}
void MP_quickSortInsertion(int *keys, int *carried, int first, int last)
{
    hdrsort::quickInsertion(keys, Carried{{carried}}, first, last);
}
void MP_quickSortInsertionRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int last)
{
    hdrsort::quickInsertion(keys, Carried{{c1, c2, c3, c4}}, first, last);
}
int MP_partition(int *keys, int *carried, int first, int last)
{
    return hdrsort::firstPartition(keys, Carried{{carried}}, first, last);
}
void MP_quickSort(int *keys, int *carried, int first, int last) { hdrsort::quickFirst(keys, Carried{{carried}}, first, last); }
int MP_partitionRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int last)
{
    return hdrsort::firstPartition(keys, Carried{{c1, c2, c3, c4}}, first, last);
}
void MP_quickSortRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int last)
{
    hdrsort::quickFirst(keys, Carried{{c1, c2, c3, c4}}, first, last);
}
void MP_quickSortSingle(int *keys, int *carried, int count)
{
    hdrsort::quickMiddle(keys, Carried{{carried}}, 0, count - 1);
}
void MP_quickSortSingle2(int *keys, int *carried, int first, int last)
{
    hdrsort::quickFirst(keys, Carried{{carried}}, first, last);
}
