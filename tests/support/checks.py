"""The few lines of a runner that the Python tests share: checks counted, failures said at once,
and the summary line that scripts/test.sh collects ("name: N checks passed, M failed")."""


class Checks:
    def __init__(self, name):
        self.name = name
        self.passed = 0
        self.failures = []

    def __call__(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failures.append(what)
            print(f'FAIL {what}', flush=True)
        return ok

    def report(self):
        """Prints the summary; the exit status: 1 when a check failed or none ran."""
        print(f'{self.name}: {self.passed} checks passed, {len(self.failures)} failed')
        return 1 if self.failures or not self.passed else 0
