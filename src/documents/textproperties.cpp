/*
 * Hands out field ids from one atomic counter shared by every document; the first is 1.
 */
#include "documents/textproperties.h"

#include <atomic>

namespace icra::documents {

int nextFieldId()
{
    static std::atomic<int> last{0};
    return ++last;
}

}  // namespace icra::documents
