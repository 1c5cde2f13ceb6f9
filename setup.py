"""The Python module's build for pip: CMake builds the extension from the project's
libraries (the same as `make python`), setuptools packs it with python/zintara."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build_dir = Path(self.build_temp).resolve() / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), *generator, "-DCMAKE_BUILD_TYPE=Release",
                        "-DZINTARA_TESTS=OFF", "-DZINTARA_BENCH=OFF", f"-DZINTARA_PYTHON_EXECUTABLE={sys.executable}"],
                       check=True)
        jobs = os.environ.get("JOBS") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "_zintara", "-j", jobs], check=True)
        built = next((build_dir / "python" / "zintara").glob("_zintara*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(ext_modules=[CMakeExtension("zintara._zintara")], cmdclass={"build_ext": CMakeBuild})
