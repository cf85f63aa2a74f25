// The full size's picture-wide figures of the photograph (RenderFigureStore.h).

#include "processing/RenderFigureStore.h"

// Built on the first call; the language makes that first construction safe between threads.
CRenderFigureStore &CRenderFigureStore::Instance()
{
    static CRenderFigureStore store;
    return store;
}

bool CRenderFigureStore::Find(std::uint64_t key, MP_RenderFigures *figures) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_figures.find(key);
    if (it == m_figures.end())
        return false;
    // A null pointer asks only whether the key is there. The figures are copied under the lock, so
    // a later Clear cannot touch them.
    if (figures)
        *figures = it->second;
    return true;
}

void CRenderFigureStore::Keep(std::uint64_t key, const MP_RenderFigures &figures)
{
    if (!figures.known())
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Replacing a key never empties a full store; with 16384 keys held, a new one clears them all
    // and is then stored alone.
    if (m_figures.size() >= kMostKeys && m_figures.find(key) == m_figures.end())
        m_figures.clear();
    m_figures[key] = figures;
}

void CRenderFigureStore::Clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_figures.clear();
}

std::size_t CRenderFigureStore::Size() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_figures.size();
}
