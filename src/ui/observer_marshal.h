// observer_marshal: lets a worker thread run code on the GUI thread and wait for
// it, as a synchronous call would - the adapter between a core observer interface
// (called on the worker) and the widgets (which live on the GUI thread).
//
//   runOnGuiThread(work)   runs `work` on the GUI thread and returns when it is done
//                          (the application's task queue, gui_task_queue.h). On
//                          the GUI thread itself, or when there is no application
//                          object, it runs `work` directly. The GUI thread must keep processing events
//                          while a worker may call this (the core's waiting loop does).
//   isGuiThread()          true on the thread that owns the application object
//                          (true as well when there is none)
#pragma once

#include <functional>

namespace postvane {

void runOnGuiThread(const std::function<void()>& work);
bool isGuiThread();

} // namespace postvane
