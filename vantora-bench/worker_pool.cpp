/*
 * Runs one job on a fixed set of threads, each pinned to one processor, and provides a spinning
 * barrier for releasing threads together. The constructor starts the threads and waits until each
 * has tried to pin itself. run publishes the job under the mutex, bumps generation_ to wake
 * workers, and sleeps on done_ until busy_ reaches zero. The destructor sets stopping_ and joins
 * every thread.
 */
#include "worker_pool.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>
#include <system_error>

namespace vbench {

void SpinBarrier::arriveAndWait() {
  // Read before arriving, so the last arriver's increment always shows up as a change to this
  // value.
  const std::uint64_t generation = generation_.load(std::memory_order_acquire);
  if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
    // Reset before publishing the new generation, so a released thread arriving again counts from
    // zero.
    arrived_.store(0, std::memory_order_relaxed);
    generation_.store(generation + 1, std::memory_order_release);
    return;
  }
  while (generation_.load(std::memory_order_acquire) == generation) {
    __builtin_ia32_pause();
  }
}

WorkerPool::WorkerPool(const std::vector<int>& cpus) {
  threads_.reserve(cpus.size());
  std::string startFailure;
  try {
    for (std::size_t worker = 0; worker < cpus.size(); ++worker) {
      threads_.emplace_back(&WorkerPool::work, this, worker, cpus[worker]);
    }
  } catch (const std::system_error& failure) {
    // A process limit or an address space too small for the threads' stacks; the threads that
    // did start are stopped by the destructor.
    startFailure = "cannot start " + std::to_string(cpus.size()) +
                  (cpus.size() == 1 ? " thread: " : " threads: ") + failure.code().message();
  }
  // Every thread reports whether it could pin itself before the pool is used.
  std::unique_lock<std::mutex> lock(mutex_);
  // Compared with threads_.size() rather than cpus.size(), so a partial start still ends the wait.
  done_.wait(lock, [&] { return started_ == threads_.size(); });
  if (!startFailure.empty()) error_ = startFailure;
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::run(const std::function<void(std::size_t)>& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = &job;
  busy_ = threads_.size();
  ++generation_;
  wake_.notify_all();
  done_.wait(lock, [&] { return busy_ == 0; });
  job_ = nullptr;
}

void WorkerPool::work(std::size_t worker, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  const int pinned = pthread_setaffinity_np(pthread_self(), sizeof set, &set);
  std::unique_lock<std::mutex> lock(mutex_);
  if (pinned != 0 && error_.empty()) {
    error_ =
        "cannot run a thread on processor " + std::to_string(cpu) + ": " + std::strerror(pinned);
  }
  ++started_;
  done_.notify_all();
  std::uint64_t seen = 0;
  for (;;) {
    // Comparing against the last generation seen runs each published job once per worker.
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    const std::function<void(std::size_t)>& job = *job_;
    // job_ stays valid while unlocked because run clears it only after busy_ reaches zero.
    lock.unlock();
    job(worker);
    lock.lock();
    if (--busy_ == 0) done_.notify_all();
  }
}

}  // namespace vbench
