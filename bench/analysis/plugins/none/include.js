// Empty include script: the benchmark loads no plugin from this folder.
