/*
 * Keeps a thread-local pointer to the innermost scope's cancellation; each scope saves the one
 * before it and puts it back when it ends, so scopes nest.
 */
#include "db/Cancel.h"

namespace quvelin::db {

namespace {
thread_local const Cancellation* current = nullptr;
} // namespace

CancellationScope::CancellationScope(const Cancellation& cancellation) : previous_(current) { current = &cancellation; }

CancellationScope::~CancellationScope() { current = previous_; }

const Cancellation* CurrentCancellation() { return current; }

} // namespace quvelin::db
