#pragma once
// The folders of the top layer (screens, life, panels, battle, ads) never include one another: each
// call across goes through an interface of framework/, and this is where the app plugs the folder
// that does the work into it. Once per run, before the first scene (构建启动场景 does it; so do the
// test and benchmark binaries, which show pages without that scene).
void 接上各层();
